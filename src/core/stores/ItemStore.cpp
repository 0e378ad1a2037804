/*
 * Holds item prices and unlock levels, rebuilt from each server reply. Login leads to update(),
 * the reply to onReceive(), and ITEM_UPDATE goes out once the map is complete, so listeners can
 * query the new values straight away.
 */
#include "core/stores/ItemStore.h"

#include "core/events/GameEvent.h"
#include "core/events/ItemEvent.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "core/stores/ReplyNumbers.h"

namespace pelorax {

using R = ReplyFields;

ItemStore::ItemStore(Server& server)
    : m_server(server)
{
    m_subscriptions.push_back(
        m_server.addEventListener(GameEvent::LOGIN_SUCCESS, [this](platform::Event&) { update(); }));
    m_subscriptions.push_back(
        m_server.on<GameEvent>(GameEvent::RECEIVE_ITEMSTORE, [this](GameEvent& e) { onReceive(e.data); }));
}

void ItemStore::update() { m_server.updateItemStore(); }

void ItemStore::onReceive(const nlohmann::json& reply)
{
    // The old items go even when the reply holds no list; the event is fired in that case too.
    m_items.clear();
    const auto& list = R::field(reply, "ItemStore");
    if (list.is_array()) {
        for (const auto& entry : list) {
            auto id = ReplyNumbers::whole(R::field(entry, "itemID"));
            if (!id)
                continue;
            // The level is converted only if whole() accepts it. Otherwise the item is still
            // stored, with its price but no level, and getUnlock() answers as it does for an
            // unknown item.
            const auto& unlock = R::field(entry, "unlockLevel");
            m_items[static_cast<int>(*id)] = Item { chipAmountFromJson(R::field(entry, "price")),
                ReplyNumbers::whole(unlock) ? std::optional<int>(ReplyNumbers::toInt(unlock)) : std::nullopt };
        }
    }
    dispatchEvent(ItemEvent(ItemEvent::ITEM_UPDATE));
}

std::optional<ChipAmount> ItemStore::getPriceCurrent(int itemId) const
{
    auto it = m_items.find(itemId);
    return it == m_items.end() ? std::nullopt : it->second.price;
}

std::optional<int> ItemStore::getUnlock(int itemId) const
{
    auto it = m_items.find(itemId);
    return it == m_items.end() ? std::nullopt : it->second.unlockLevel;
}

}
