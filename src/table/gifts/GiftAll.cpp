/*
 * Prices each gift for all the other seated players and sends it to them with one message.
 * Entering the stage builds the items, listens for players sitting down or standing up and sets
 * the prices; each of those events prices the items again, and leaving the stage ends the
 * listening. The head count stored by updatePrices also decides whether onBuy sends anything.
 */
#include "table/gifts/GiftAll.h"

#include "core/Game.h"
#include "core/events/HouseEvent.h"
#include "core/server/Server.h"
#include "core/stores/GiftStore.h"
#include "core/ui/ButtonControl.h"
#include "core/ui/UIHelpers.h"
#include "table/GameUI.h"
#include "table/TableLinks.h"

namespace pelorax {

GiftAll::GiftAll()
    : GiftPanel("GiftAll")
{
    m_lifecycle.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); }));
    m_lifecycle.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event&) { onRemovedFromStage(); }));
}

GiftAll::~GiftAll() = default;

void GiftAll::onAddedToStage()
{
    buildItems();
    // Emptied first, so entering the stage again never leaves two sets of listeners.
    m_seating.clear();
    if (auto* server = tableServer()) {
        m_seating.push_back(server->addEventListener(HouseEvent::TABLE_SITDOWN, [this](platform::Event&) { updatePrices(); }));
        m_seating.push_back(server->addEventListener(HouseEvent::TABLE_STANDUP, [this](platform::Event&) { updatePrices(); }));
    }
    updatePrices();
}

void GiftAll::onRemovedFromStage() { m_seating.clear(); }

void GiftAll::updatePrices()
{
    auto* table = GameUI::current();
    m_playersInRoom = table ? table->numPlayersInRoom() : 0;
    // The local player does not count as a recipient: with 4 seated including them, a gift at 50
    // is priced 3 * 50 = 150. With no table the count can reach -1, which the tests for > 0 treat
    // as nobody.
    if (localSeatNumber() > 0)
        --m_playersInRoom;
    auto* game = Game::getInstance();
    for (std::size_t i = 0; i < items().size(); ++i) {
        auto& item = items()[i];
        bool on = m_playersInRoom > 0;
        auto price = on && game ? game->getGiftStore().getPriceCurrent(giftIds()[i]) : std::nullopt;
        showPrice(i, price ? UIHelpers::numberToDollarString(*price * m_playersInRoom) : "N/A");
        item->setAlpha(on ? 1 : 0.5);
        setTouchable(item.get(), on);
        setTouchable(item->getChildByName("buy").get(), on);
    }
}

void GiftAll::onBuy(int giftId)
{
    if (m_playersInRoom > 0 && visitGoesOn())
        Game::getInstance()->getServer().sendGiftAllMessage(giftId);
    leaveToTable();
}

}
