/*
 * Collects products handed in one at a time, and takes the sale flag and the banner from server
 * replies. Packages come in through setPackages() and stay unannounced until setReady() releases
 * them to listeners. The price, currency and title getters all look the product up with
 * getPackage(), so an unknown id gives nothing in each of them.
 */
#include "core/stores/ChipPackages.h"

#include "core/events/ChipPackageEvent.h"
#include "core/events/GameEvent.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace pelorax {

using R = ReplyFields;

ChipPackages::ChipPackages(Server& server)
    : m_server(server)
{
    m_subscriptions.push_back(
        m_server.addEventListener(GameEvent::LOGIN_SUCCESS, [this](platform::Event&) { update(); }));
    m_subscriptions.push_back(m_server.on<GameEvent>(GameEvent::RECEIVE_ISSALEON, [this](GameEvent& e) {
        const auto& on = R::field(R::field(e.data, "Settings"), "isSaleOn");
        // Only a JSON true turns the sale on; a 1 or the text "true" turns it off. The type is
        // tested first because get<bool>() throws on other types.
        m_isSaleOn = on.is_boolean() && on.get<bool>();
        dispatchEvent(ChipPackageEvent(ChipPackageEvent::IS_SALE_ON));
    }));
    m_subscriptions.push_back(m_server.on<GameEvent>(GameEvent::RECEIVE_BUYCHIPSBANNER, [this](GameEvent& e) {
        m_chipsBanner = R::text(R::field(R::field(e.data, "Settings"), "chipBannerURL"));
    }));
}

void ChipPackages::update()
{
    m_server.updateChipPackages();
    m_server.updateBuyChipsBanner();
    m_server.updateIsSaleOn();
}

void ChipPackages::sortByPrice()
{
    // The stable sort leaves packages of equal price in the order they already had.
    std::stable_sort(m_packages.begin(), m_packages.end(),
        [](const ChipPackage& a, const ChipPackage& b) { return a.price < b.price; });
}

void ChipPackages::setPackages(ChipPackage package)
{
    m_packages.push_back(std::move(package));
    if (m_packages.size() == 5)
        sortByPrice();
    if (m_isReady)
        dispatchEvent(ChipPackageEvent(ChipPackageEvent::PACKAGES_UPDATED));
}

void ChipPackages::setReady()
{
    // Set before the event goes out, so a listener that asks isReady() gets true. Clearing the
    // packages does not unset it.
    m_isReady = true;
    sortByPrice();
    dispatchEvent(ChipPackageEvent(ChipPackageEvent::PACKAGES_UPDATED));
}

// The pointer leads into the vector, so adding, sorting or clearing packages can invalidate it or
// put another package behind it. Use it at once and do not keep it.
const ChipPackage* ChipPackages::getPackage(std::string_view productId) const
{
    for (const auto& p : m_packages)
        if (p.id == productId)
            return &p;
    return nullptr;
}

std::optional<double> ChipPackages::getPrice(std::string_view productId) const
{
    auto* p = getPackage(productId);
    return p ? std::optional<double>(p->price) : std::nullopt;
}

std::optional<std::string> ChipPackages::getLocalizedPrice(std::string_view productId) const
{
    auto* p = getPackage(productId);
    if (!p)
        return std::nullopt;
    std::array<char, 64> text {};
    // Writes the shortest digits that read back as the same value, without locale or currency:
    // 4.99 gives "4.99" and 5.0 gives "5".
    auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), p->price);
    return ec == std::errc() ? std::string(text.data(), end) : std::string("0");
}

std::optional<std::string> ChipPackages::getCurrency(std::string_view productId) const
{
    auto* p = getPackage(productId);
    return p ? std::optional<std::string>(p->currency) : std::nullopt;
}

std::optional<std::string> ChipPackages::getChipTitle(std::string_view productId) const
{
    auto* p = getPackage(productId);
    return p ? std::optional<std::string>(p->title) : std::nullopt;
}

void ChipPackages::onServiceReady() { dispatchEvent(ChipPackageEvent(ChipPackageEvent::SERVICE_READY)); }

}
