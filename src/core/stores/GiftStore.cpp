/*
 * Holds the gift catalogue and answers lookups by id. A login triggers update(), whose reply
 * reaches onReceive(); that rebuilds the map and then fires GIFT_UPDATE. The getters share find()
 * and return copies, so what they hand out outlives the next rebuild.
 */
#include "core/stores/GiftStore.h"

#include "core/events/GameEvent.h"
#include "core/events/GiftEvent.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "core/stores/ReplyNumbers.h"

namespace pelorax {

using R = ReplyFields;

GiftStore::GiftStore(Server& server)
    : m_server(server)
{
    m_subscriptions.push_back(
        m_server.addEventListener(GameEvent::LOGIN_SUCCESS, [this](platform::Event&) { update(); }));
    m_subscriptions.push_back(
        m_server.on<GameEvent>(GameEvent::RECEIVE_GIFTSTORE, [this](GameEvent& e) { onReceive(e.data); }));
}

void GiftStore::update() { m_server.updateGiftStore(); }

void GiftStore::onReceive(const nlohmann::json& reply)
{
    // Cleared before the list is checked, so a reply without one leaves the catalogue empty, and
    // the event below still fires.
    m_gifts.clear();
    const auto& list = R::field(reply, "GiftStore");
    if (list.is_array()) {
        for (const auto& entry : list) {
            auto id = ReplyNumbers::whole(R::field(entry, "giftID"));
            if (!id)
                continue;
            // If an id occurs twice in a reply, the later entry wins. The values follow the field
            // order of Gift: name, default price, current price.
            m_gifts[static_cast<int>(*id)] = Gift { R::text(R::field(entry, "name")),
                chipAmountFromJson(R::field(entry, "default_price")), chipAmountFromJson(R::field(entry, "price")) };
        }
    }
    dispatchEvent(GiftEvent(GiftEvent::GIFT_UPDATE));
}

const GiftStore::Gift* GiftStore::find(int giftId) const
{
    auto it = m_gifts.find(giftId);
    return it == m_gifts.end() ? nullptr : &it->second;
}

std::optional<std::string> GiftStore::getName(int giftId) const
{
    auto* gift = find(giftId);
    return gift ? std::optional<std::string>(gift->name) : std::nullopt;
}

std::optional<ChipAmount> GiftStore::getPriceDefault(int giftId) const
{
    auto* gift = find(giftId);
    // Nothing can mean either an unknown gift or a known one without a default price.
    return gift ? gift->defaultPrice : std::nullopt;
}

std::optional<ChipAmount> GiftStore::getPriceCurrent(int giftId) const
{
    auto* gift = find(giftId);
    return gift ? gift->price : std::nullopt;
}

}
