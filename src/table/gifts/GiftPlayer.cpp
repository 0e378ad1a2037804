/*
 * Offers the gifts for one player, whose id is fixed at construction. The items are built and
 * priced on the first entry to the stage. A purchase is sent only while the visit the panel was
 * opened in goes on, but the shop is left for the table either way.
 */
#include "table/gifts/GiftPlayer.h"

#include "core/Game.h"
#include "core/server/Server.h"
#include "core/stores/GiftStore.h"
#include "core/ui/UIHelpers.h"

namespace pelorax {

GiftPlayer::GiftPlayer(std::string playerId)
    : GiftPanel("GiftPlayer")
    , m_playerId(std::move(playerId))
{
    m_added = addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); });
}

GiftPlayer::~GiftPlayer() = default;

void GiftPlayer::onAddedToStage()
{
    // Ends the listening, so this setup runs only once.
    m_added.reset();
    buildItems();
    auto* game = Game::getInstance();
    for (std::size_t i = 0; i < items().size(); ++i) {
        auto price = game ? game->getGiftStore().getPriceCurrent(giftIds()[i]) : std::nullopt;
        showPrice(i, price ? UIHelpers::numberToDollarString(*price) : "N/A");
    }
}

void GiftPlayer::onBuy(int giftId)
{
    if (visitGoesOn())
        Game::getInstance()->getServer().sendGiftMessage(giftId, m_playerId);
    leaveToTable();
}

}
