#pragma once
#include "core/stores/ChipPackage.h"
#include "platform/events/EventDispatcher.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

class Server;

// The chip packages that billing offers (filled by the billing glue), the sale flag and
// the store banner (asked for at every login).
class ChipPackages : public platform::EventDispatcher {
public:
    explicit ChipPackages(Server& server);

    // The chip-packages setting, the banner and the sale flag, in this order.
    void update();

    bool getIsSaleOn() const { return m_isSaleOn; }
    const std::string& getBuyChipsBanner() const { return m_chipsBanner; }
    // Ready from the first setReady on: billing has reported its products.
    bool isReady() const { return m_isReady; }

    void clearPackages() { m_packages.clear(); }
    // Appends the package; the list is sorted by price when it then holds exactly five.
    // Once ready, every package added fires PACKAGES_UPDATED.
    void setPackages(ChipPackage package);
    // Sorts by price and fires PACKAGES_UPDATED.
    void setReady();
    const std::vector<ChipPackage>& getPackages() const { return m_packages; }
    // The first package with this product id, or nothing; and its fields.
    const ChipPackage* getPackage(std::string_view productId) const;
    std::optional<double> getPrice(std::string_view productId) const;
    std::optional<std::string> getLocalizedPrice(std::string_view productId) const;
    std::optional<std::string> getCurrency(std::string_view productId) const;
    std::optional<std::string> getChipTitle(std::string_view productId) const;

    // Billing can be used: fires SERVICE_READY on this store, on which the player strip
    // makes its Buy Chips button fully opaque and lets it take touches.
    void onServiceReady();

private:
    void sortByPrice();

    Server& m_server;
    std::vector<ChipPackage> m_packages;
    bool m_isSaleOn { false };
    std::string m_chipsBanner;
    bool m_isReady { false };
    std::vector<platform::Subscription> m_subscriptions;
};

}
