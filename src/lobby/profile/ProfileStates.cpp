/*
 * Drives one wealth tile: initialise binds it to a player, an item and a price, and its look, text
 * and mouse state follow from these. Coming on stage hooks up the pointer events and, for an item
 * the local player lacks, takes the price afresh from the item store. The invitation, the mouse
 * state and the tap all rest on isBuyable, so they agree. A tap only opens a BuyItemAlert; the
 * tile turns to owned when the player's record reports the purchase. Call initialise before the
 * tile goes on stage, as the stage setup chooses its text from what was stored there.
 */
#include "lobby/profile/ProfileStates.h"

#include "core/Game.h"
#include "core/Scenes.h"
#include "core/events/ProfileEvent.h"
#include "core/events/SimpleMouseEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/stores/ItemStore.h"
#include "core/ui/SimpleMouseEventHandler.h"
#include "core/ui/UIHelpers.h"
#include "lobby/profile/BuyItemAlert.h"
#include "lobby/widgets/LobbyPage.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace pelorax {

ProfileStates::ProfileStates(std::string_view symbol)
    : MovieClip(symbol)
{
    stop();
    m_clickToBuy = getChildByName("clickToBuy");
    m_lockedOb = getChildByName("lockedOb");
    m_txtMC = getChildByName<platform::DisplayObjectContainer>("txtMC");
    m_click = addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onClick(); });
    setFilters({ unpurchasedFilter() });
    LobbyPage::followStage(*this, m_stageEvents, [this] { onAddedToStage(); }, [this] { onRemovedFromStage(); });
}

// The handler is given the tile when it comes on stage; unregistering here as well covers a tile
// destroyed without having left the stage.
ProfileStates::~ProfileStates() { SimpleMouseEventHandler::unregisterClip(this); }

platform::ColorMatrixFilter ProfileStates::unpurchasedFilter()
{
    return platform::ColorMatrixFilter::adjust(20, 20, -100, 0);
}

void ProfileStates::initialise(std::string playerId, int itemId, std::string wealthType, std::optional<ChipAmount> price)
{
    m_playerId = std::move(playerId);
    m_itemId = itemId;
    m_wealthType = std::move(wealthType);
    m_itemValue = std::move(price);
    setVal(m_itemValue ? UIHelpers::numberToDollarString(*m_itemValue) : std::string());
    auto* game = Game::getInstance();
    if (game) {
        auto& store = game->getPlayerStore();
        m_player = store.getPlayerById(m_playerId);
        auto local = store.getLocalPlayer();
        m_isYou = local && local->getId() == m_playerId;
    }
    setMouseEnabled(m_isYou);
    if (m_player)
        m_purchased = m_player->on<ProfileEvent>(ProfileEvent::ITEM_PURCHASED, [this](ProfileEvent& e) {
            if (e.data.is_number_integer())
                onItemPurchased(e.data.get<int>());
        });
    // Runs last because isBuyable needs m_isYou and m_itemValue, both set above. It replaces the
    // mouse state set from m_isYou alone, so the local player's tile without a price takes no
    // taps. With no player record the item counts as not purchased.
    setIsPurchased(m_player && m_player->isPurchased(m_itemId));
}

void ProfileStates::setIsPurchased(bool purchased)
{
    m_isPurchased = purchased;
    setFilters(purchased ? platform::FilterList {} : platform::FilterList { unpurchasedFilter() });
    setMouseEnabled(isBuyable());
}

std::optional<ChipAmount> ProfileStates::currentPrice() const
{
    auto* game = Game::getInstance();
    return game ? game->getItemStore().getPriceCurrent(m_itemId) : std::nullopt;
}

void ProfileStates::onAddedToStage()
{
    SimpleMouseEventHandler::registerClip(self());
    setButtonMode(true);
    setMouseChildren(false);
    auto sub = [this](std::string_view type, bool shown) {
        m_pointer.push_back(addEventListener(type, [this, shown](platform::Event&) { showInvitation(shown); }));
    };
    // Dropping the old listeners first keeps a second arrival on stage from answering each event
    // twice.
    m_pointer.clear();
    for (auto type : { SimpleMouseEvent::PRESS, SimpleMouseEvent::ROLL_OVER, SimpleMouseEvent::DRAG_OVER })
        sub(type, false);
    for (auto type : { SimpleMouseEvent::ROLL_OUT, SimpleMouseEvent::DRAG_OUT, SimpleMouseEvent::RELEASE_OUTSIDE })
        sub(type, true);

    // The store's price replaces the one given to initialise even when the store has none: a tile
    // set up with 500 then becomes unbuyable and shows an empty text.
    if (m_isYou && !m_isPurchased) {
        m_itemValue = currentPrice();
        setMouseEnabled(isBuyable());
    }
    if (m_lockedOb)
        m_lockedOb->setVisible(!m_isYou && !m_isPurchased);
    showInvitation(true);
    if (m_isPurchased)
        setVal(m_wealthType);
    else if (!m_isYou)
        setVal("Locked");
    else
        setVal(m_itemValue ? UIHelpers::numberToDollarString(*m_itemValue) : std::string());
}

void ProfileStates::onRemovedFromStage()
{
    m_purchased.reset();
    m_pointer.clear();
    SimpleMouseEventHandler::unregisterClip(this);
}

void ProfileStates::showInvitation(bool shown)
{
    if (!m_clickToBuy)
        return;
    bool offer = shown && isBuyable();
    m_clickToBuy->setVisible(offer);
    if (!offer)
        return;
    if (auto* box = m_clickToBuy->asContainer())
        if (auto name = box->getChildByName<platform::TextField>("ItemName"))
            UIHelpers::cutText(*name, m_wealthType);
}

void ProfileStates::setVal(const std::string& text)
{
    if (!m_txtMC)
        return;
    if (auto val = m_txtMC->getChildByName<platform::TextField>("val"))
        UIHelpers::fitText(*val, text, true);
}

void ProfileStates::onClick()
{
    // isBuyable also guarantees that m_itemValue holds a price, which the alert below reads
    // without a further test.
    if (!isBuyable() || !m_player)
        return;
    auto* scenes = Scenes::current();
    auto* top = scenes ? scenes->getStage() : stage();
    if (!top)
        top = stage();
    if (top)
        top->addChild(std::make_shared<BuyItemAlert>(m_player, m_itemId, m_wealthType, *m_itemValue));
}

void ProfileStates::onItemPurchased(int itemId)
{
    // The event belongs to the player and not to one item, so each tile picks out its own id.
    if (itemId != m_itemId)
        return;
    setIsPurchased(true);
    if (m_lockedOb)
        m_lockedOb->setVisible(false);
    if (m_clickToBuy)
        m_clickToBuy->setVisible(false);
    if (m_txtMC)
        m_txtMC->setVisible(true);
    setVal(m_wealthType);
}

}
