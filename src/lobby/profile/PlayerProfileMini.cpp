/*
 * Shows a small card about one player and offers actions on that player, such as joining a table
 * or opening a larger screen. Most of the display is decided in update, which runs when the card
 * is added to the stage, after a profile update and after table details arrive. If the player is
 * an online friend at a table, update calls setTable, which puts the card back into the loading
 * state and requests the details; their arrival clears that state and runs update again.
 * m_isLoading, m_inGame and m_table carry the state between these passes.
 */
#include "lobby/profile/PlayerProfileMini.h"

#include "core/Constants.h"
#include "core/Game.h"
#include "core/TableScreen.h"
#include "core/events/ProfileEvent.h"
#include "core/events/TableEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/model/Table.h"
#include "core/server/Server.h"
#include "core/ui/PlayerImages.h"
#include "core/ui/UIHelpers.h"
#include "lobby/LobbyHome.h"
#include "lobby/widgets/LobbyPage.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

#include <algorithm>

namespace pelorax {

namespace {

// The backgrounds exclude one another: update hides all of these and then shows the one for the
// current state.
const char* const kBackgrounds[] = { "loadingBG", "lobbyBG", "inGameBG", "offlineBG", "giftBG" };
const char* const kTableTexts[] = { "stakesTitle", "stakesTxt", "minMaxTitle", "minMaxTxt" };

}

PlayerProfileMini::Makers& PlayerProfileMini::makers()
{
    // One set is shared by all cards and created on first use. It is returned by mutable reference
    // so that other code can fill in the makers; openOnStage treats an empty one as nothing to
    // open.
    static Makers instance;
    return instance;
}

PlayerProfileMini::PlayerProfileMini(std::string playerId, bool inGame)
    : MovieClip("PlayerProfileMini")
    , m_playerId(std::move(playerId))
    , m_inGame(inGame)
{
    stop();
    auto* game = Game::getInstance();
    if (game)
        m_player = game->getPlayerStore().getPlayerById(m_playerId);
    // Neither button shows until update has compared the player with the local player's friends.
    for (const char* name : { "addPlayerBtn", "removePlayerBtn" })
        if (auto button = getChildByName(name))
            button->setVisible(false);
    wireButtons();
    if (auto image = getChildByName<PlayerImages>("profileImg"))
        image->setPlayer(m_playerId);
    // The listeners are attached before updateMini asks for data, so an answer cannot slip past
    // them. A change of chips refreshes the money alone and leaves the loading state as it is.
    if (m_player) {
        m_profile = m_player->addEventListener(ProfileEvent::PROFILE_UPDATED, [this](platform::Event&) {
            m_isLoading = false;
            update();
        });
        m_chips = m_player->addEventListener(ProfileEvent::CHIPS_UPDATED, [this](platform::Event&) { showMoney(); });
        m_player->updateMini();
    }
    m_lifecycle = LobbyPage::followStage(*this, [this] { onAddedToStage(); }, [this] { onRemovedFromStage(); });
}

PlayerProfileMini::~PlayerProfileMini() = default;

void PlayerProfileMini::wireButtons()
{
    // Ties a named button to a member function. A button the art does not have is skipped, so
    // variants of the card may leave some out.
    auto wire = [this](const char* name, void (PlayerProfileMini::*action)()) {
        if (auto button = getChildByName(name))
            m_buttons.push_back(button->addEventListener(platform::MouseEvent::CLICK, [this, action](platform::Event&) { (this->*action)(); }));
    };
    wire("joinBtn", &PlayerProfileMini::onJoinTable);
    wire("giftBtn", &PlayerProfileMini::onOpenShop);
    wire("addPlayerBtn", &PlayerProfileMini::onAddBuddy);
    wire("removePlayerBtn", &PlayerProfileMini::onRemoveBuddy);
    wire("reportBtn", &PlayerProfileMini::onOpenReport);
    wire("profileBtn", &PlayerProfileMini::onOpenProfile);
    wire("wealthBtn", &PlayerProfileMini::onOpenWealth);
    wire("closeBtn", &PlayerProfileMini::onClose);
}

void PlayerProfileMini::onAddedToStage() { update(); }

void PlayerProfileMini::showMoney()
{
    if (auto money = getChildByName<platform::TextField>("userMoney"); money && m_player)
        UIHelpers::fitTextOrCut(*money, UIHelpers::numberToDollarString(toNumber(m_player->getBigChips())));
}

void PlayerProfileMini::onRemovedFromStage()
{
    // After removal neither the player nor the table can trigger a refresh of this card.
    m_profile.reset();
    m_chips.reset();
    m_tableInfo.reset();
}

void PlayerProfileMini::update()
{
    if (!m_player)
        return;
    auto* game = Game::getInstance();
    auto local = game ? game->getPlayerStore().getLocalPlayer() : nullptr;
    // A null entry means the player is not among the local player's friends, or that there is no
    // local player. An entry may also exist with isBuddy false, which matters for the buttons at
    // the end.
    const FriendEntry* entry = local ? local->getFriend(m_playerId) : nullptr;

    if (auto name = getChildByName<platform::TextField>("userName"))
        UIHelpers::fitTextOrCut(*name, m_player->getFirstName());
    showMoney();
    // The level is brought into the clip's frames: level 0 shows frame 1, and level 9 in a clip of
    // 6 frames shows frame 6.
    if (auto dot = getChildByName<platform::MovieClip>("levelDot"))
        dot->gotoAndStop(std::clamp(m_player->getStatusLevel(), 1, dot->totalFrames()));

    // Which state the card is in: following a new table may bring back the loading state.
    bool atTable = false;
    // A table is followed only for an online friend, outside a game and once loading is over. With
    // both ids present the private table wins.
    if (!m_isLoading && !m_inGame && entry && entry->online) {
        if (!m_player->getPrivateTableId().empty())
            setTable(m_player->getPrivateTableId(), true);
        else if (!m_player->getPublicTableId().empty())
            setTable(m_player->getPublicTableId(), false);
        atTable = !m_player->getPrivateTableId().empty() || !m_player->getPublicTableId().empty();
    }

    auto show = [this](const char* name, bool visible) {
        if (auto child = getChildByName(name))
            child->setVisible(visible);
    };
    // Everything that depends on the state is hidden first, so nothing from the previous state
    // remains when the branches below show their own parts.
    for (const char* name : kBackgrounds)
        show(name, false);
    for (const char* name : kTableTexts)
        show(name, false);
    show("giftBtn", false);
    show("joinBtn", false);
    // Tested after setTable, which may have set the flag again during this very pass; the card
    // then shows loading until the table's details arrive.
    if (m_isLoading) {
        show("loadingBG", true);
    } else if (m_inGame) {
        show("giftBG", true);
        show("giftBtn", true);
    } else if (!entry || !entry->online) {
        // A player who is not a friend has no entry and gets the offline background too.
        show("offlineBG", true);
    } else if (!atTable) {
        show("lobbyBG", true);
    } else {
        // m_table cannot be null here: this branch needs atTable, which is true only if setTable
        // was called above with a non-empty id.
        show("inGameBG", true);
        show("joinBtn", true);
        for (const char* name : kTableTexts)
            show(name, true);
        if (auto stakes = getChildByName<platform::TextField>("stakesTxt"))
            UIHelpers::fitTextOrCut(*stakes, UIHelpers::numberToDollarString(m_table->minBlind()) + "/" + UIHelpers::numberToDollarString(m_table->maxBlind()));
        if (auto minMax = getChildByName<platform::TextField>("minMaxTxt"))
            UIHelpers::fitTextOrCut(*minMax, UIHelpers::numberToDollarString(m_table->minBuyIn()) + "/" + UIHelpers::numberToDollarString(m_table->maxBuyIn()));
    }

    // Set both ways on every refresh, so that add and remove never show together.
    bool isLocal = local && local->getId() == m_playerId;
    // A friend entry with isBuddy false shows neither button, and neither does the local player's
    // own card. A player without an entry gets only the add button.
    show("removePlayerBtn", entry && entry->isBuddy);
    show("addPlayerBtn", !entry && !isLocal);
}

void PlayerProfileMini::setTable(const std::string& tableId, bool isPrivate)
{
    // This check also stops a loop: the table's answer calls update, which comes back here with
    // the same id. Without it every answer would create a new table and send another request.
    if (m_table && m_table->tableId == tableId)
        return;
    // The old subscription goes first, so a late answer from the previous table cannot end the
    // loading state of the new one.
    m_tableInfo.reset();
    m_isLoading = true;
    m_table = std::make_shared<Table>();
    m_table->initIncompleteTable(tableId, isPrivate);
    m_tableInfo = m_table->on<TableEvent>(TableEvent::TABLEINFO_RECEIVED, [this](TableEvent&) {
        m_isLoading = false;
        update();
    });
    // Sent last, after the flag is set and the listener attached; even an immediate answer would
    // then clear the flag and redraw the card.
    m_table->update();
}

void PlayerProfileMini::onJoinTable()
{
    // The local copy keeps the table alive through join, even if the card is closed or m_table
    // replaced meanwhile.
    if (auto table = m_table)
        table->join();
}

void PlayerProfileMini::onAddBuddy()
{
    // Hidden at once so the request is not sent again by a second click. The next update decides
    // afresh from the friend entry whether the button shows.
    if (auto button = getChildByName("addPlayerBtn"))
        button->setVisible(false);
    if (auto* game = Game::getInstance())
        game->getServer().sendBuddyRequest(m_playerId);
}

void PlayerProfileMini::onRemoveBuddy()
{
    if (auto button = getChildByName("removePlayerBtn"))
        button->setVisible(false);
    if (auto* game = Game::getInstance())
        game->getServer().removeBuddy(m_playerId);
}

std::shared_ptr<platform::DisplayObject> PlayerProfileMini::openOnStage(const Maker& maker)
{
    // Without a stage or a maker nothing opens, and the maker itself may return null. The screen
    // becomes a child of the stage and not of the card, so closing the card does not remove it.
    auto* s = stage();
    if (!maker || !s)
        return nullptr;
    auto screen = maker(m_playerId);
    if (screen)
        s->addChild(screen);
    return screen;
}

void PlayerProfileMini::onOpenShop()
{
    auto shop = openOnStage(makers().shopMain);
    if (!shop)
        return;
    double scale = Constants::facebookWebWidth / Constants::iPhoneWidth;
    // The factor multiplies the scale the shop already has, so a scale set by its maker is kept.
    shop->setScaleX(shop->scaleX() * scale);
    shop->setScaleY(shop->scaleY() * scale);
    shop->setPosition(kShopX, kShopY);
}

void PlayerProfileMini::onOpenReport() { openOnStage(makers().reportPlayer); }

void PlayerProfileMini::onOpenProfile() { openOnStage(makers().userProfile); }

void PlayerProfileMini::onOpenWealth() { openOnStage(makers().userWealth); }

void PlayerProfileMini::onClose()
{
    auto* holder = parent();
    // A lobby or table that holds the card closes it through its own method. With another parent,
    // or none, both casts give null and the card detaches itself.
    if (auto* lobby = dynamic_cast<LobbyHome*>(holder))
        lobby->closeMiniProf();
    else if (auto* table = dynamic_cast<TableScreen*>(holder))
        table->closeMiniProf();
    else
        LobbyPage::detach(*this);
}

}
