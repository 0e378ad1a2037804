/*
 * Binds the scene's named children and keeps the controls in step with the local player's seat.
 * Seat-down and stand-up events set m_playerSeated, the gift button and the Stand Up command.
 * Leaving with a seat takes two steps: backToLobby sets m_goToLobby and asks to stand up, and the
 * stand-up event then sends the leave. Pop-ups come from the hooks in popUps(), each held in a
 * member that also tells whether one is open. Table events are followed from entering the stage
 * until leaving it.
 */
#include "table/GameUI.h"

#include "core/Constants.h"
#include "core/Scenes.h"
#include "core/events/HouseEvent.h"
#include "core/model/PlayerObject.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "core/ui/ButtonControl.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "table/DropdownMenu.h"
#include "table/HighRollersSlide.h"
#include "table/Seat.h"
#include "table/TableLinks.h"
#include "table/actions/InPlayButtons.h"
#include "table/cards/CommunityCards.h"
#include "table/chips/Chips.h"
#include "table/gifts/ShopMain.h"
#include "table/messaging/MessageArea.h"

#include <algorithm>

namespace pelorax {

namespace {
void removeFromParent(const std::shared_ptr<platform::DisplayObject>& object)
{
    // Does nothing for a null pointer or an object without a parent, so the close methods can be
    // called at any time and more than once.
    if (object)
        if (auto* p = object->parent())
            p->removeChild(object.get());
}
}

GameUI::PopUps& GameUI::popUps()
{
    // One set of hooks serves all table screens. It is built at the first call, so a hook can be
    // set before a screen exists.
    static PopUps hooks;
    return hooks;
}

GameUI* GameUI::current()
{
    auto* scenes = Scenes::current();
    // Gives null without scenes, and also when the scene held there is not a GameUI.
    return scenes ? dynamic_cast<GameUI*>(scenes->getGameUI()) : nullptr;
}

GameUI::GameUI(std::string roomType, HouseEvent& joined)
    : MovieClip("GameUI")
    , m_roomType(std::move(roomType))
    , m_table(joined.table)
{
    stop();
    m_dropDown = getChildByName<DropdownMenu>("dropDown");
    m_lostChips = getChildByName<HighRollersSlide>("lostChips");
    m_giftAllBtn = getChildByName("giftAllBtn");
    m_chatBtn = getChildByName("chatBtn");
    m_chatNotifier = getChildByName<platform::MovieClip>("chatNotifier");
    m_chipCollection = getChildByName<Chips>("chipCollection");
    m_communityCards = getChildByName<CommunityCards>("communityCards");

    placeForWideScreen();
    if (auto felt = getChildByName<platform::MovieClip>("gameTable"))
        felt->gotoAndStop(m_roomType);
    // The children are named from 0 and the seats numbered from 1: seat0 becomes seat 1 and seat8
    // seat 9. A missing child leaves a null entry, which the loops over the seats must skip.
    for (int i = 0; i < kSeats; ++i) {
        m_seats[static_cast<std::size_t>(i)] = getChildByName<Seat>("seat" + std::to_string(i));
        if (auto& s = m_seats[static_cast<std::size_t>(i)])
            s->setNumber(i + 1);
    }
    if (m_lostChips)
        m_lostChips->gotoAndStop(1);
    giftAllBtnOnOff();
    if (m_dropDown)
        setCommandEnabled(m_dropDown->standUpBtn().get(), false);
    if (m_chatNotifier)
        m_chatNotifier->setVisible(false);
    for (auto* name : { "chipCollection", "communityCards", "chatNotifier" })
        setTouchable(getChildByName(name).get(), false);
    if (m_giftAllBtn)
        m_subscriptions.push_back(m_giftAllBtn->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { openGiftMenu(); }));
    if (auto reward = getChildByName("rewardButton"))
        reward->setVisible(false);
    // The action bar reads the call amount from the bets the chip layer shows.
    if (auto bar = getChildByName<InPlayButtons>("inPlayBtns"))
        bar->hooks().seatBet = [chips = std::weak_ptr<Chips>(m_chipCollection)](int seatNumber) {
            // The hook holds the chip layer weakly, so the action bar does not keep it alive; once
            // the layer is gone every bet reads as 0.
            auto layer = chips.lock();
            return layer ? layer->getSeatBet(seatNumber) : ChipAmount(0);
        };
    // A default fills a hook that is still empty, so one set earlier stays. The two profile hooks
    // get no default here.
    if (!popUps().messageArea)
        popUps().messageArea = [] { return std::make_shared<MessageArea>(); };
    if (!popUps().giftShop)
        popUps().giftShop = [] { return std::make_shared<ShopMain>(); };

    // These two listeners last as long as the screen, while those in m_tableEvents are renewed at
    // each entry to the stage.
    m_subscriptions.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); }));
    m_subscriptions.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event&) { onRemovedFromStage(); }));
}

GameUI::~GameUI() = default;

void GameUI::placeForWideScreen()
{
    auto* scenes = Scenes::current();
    bool wide = scenes && scenes->isWideScreen();
    // The margin is at least 88 on a wide screen. With a stage margin of 50 the gift button goes
    // to 801.6 - 88 = 713.6 and the menu to 908.6 + 88 = 996.6.
    double m = wide ? std::max(88.0, scenes->getStageMargin()) : 0;
    // On a wide screen each button stands the margin away from a place of its own, to the
    // left (-1) or the right (1); on a narrow one where the art has it, remembered the
    // first time through.
    struct Place {
        const char* name;
        double x;
        int side;
    };
    for (auto [name, x, side] : { Place { "giftAllBtn", 801.6, -1 }, Place { "chatBtn", 692.75, -1 },
             Place { "chatNotifier", 693.6, -1 }, Place { "dropDown", 908.6, 1 } }) {
        auto child = getChildByName(name);
        if (!child)
            continue;
        // try_emplace stores x at the first call and returns that same value afterwards. It must
        // run before setX, on wide screens too, or a moved place would be remembered as the art's.
        double art = m_artX.try_emplace(name, child->x()).first->second;
        child->setX(wide ? x + side * m : art);
    }
}

void GameUI::giftAllBtnOnOff()
{
    if (m_giftAllBtn)
        m_giftAllBtn->setVisible(localSeatNumber() != 0);
}

bool GameUI::isLocalPlayer(std::string_view playerId) const
{
    auto local = localPlayer();
    // An empty id matches nobody, so an event without a usable player id is not taken for the
    // local player's.
    return local && !playerId.empty() && playerId == local->getId();
}

std::shared_ptr<Seat> GameUI::seat(int seatNumber) const
{
    // Seat 9 reads entry 8, while 0 and 10 give null. A seat within the range can be null as well,
    // when the scene lacks its child.
    if (seatNumber < 1 || seatNumber > kSeats)
        return nullptr;
    return m_seats[static_cast<std::size_t>(seatNumber - 1)];
}

// ---- On the stage ----------------------------------------------------------------------

void GameUI::onAddedToStage()
{
    // Cleared before subscribing, so an event is not handled twice if the screen enters the stage
    // again.
    m_tableEvents.clear();
    if (auto* server = tableServer()) {
        m_tableEvents.push_back(server->on<HouseEvent>(HouseEvent::TABLE_STANDUP, [this](HouseEvent& e) { onReceiveStandUp(e); }));
        m_tableEvents.push_back(server->on<HouseEvent>(HouseEvent::TABLE_SITDOWN, [this](HouseEvent& e) { onPlayerSeated(e); }));
    }
    // backToLobby switches this command off; entering the stage makes it available again.
    if (m_dropDown)
        setCommandEnabled(m_dropDown->lobbyBtn().get(), true);
    if (m_chatBtn)
        m_tableEvents.push_back(m_chatBtn->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onChat(); }));
}

void GameUI::onRemovedFromStage()
{
    m_tableEvents.clear();
    // Leaving the table, or its closing, takes the pop-ups over it along: none stays over
    // the lobby.
    closeGiftMenu();
    removePopUpPro();
    closeGifted();
    // The chat panel is let go, not just hidden, so the next touch of the chat button builds a new
    // one.
    removeFromParent(m_messageArea);
    m_messageArea.reset();
}

void GameUI::onPlayerSeated(HouseEvent& e)
{
    if (!isLocalPlayer(ReplyFields::text(ReplyFields::field(e.data, "playerId"))))
        return;
    giftAllBtnOnOff();
    if (m_dropDown)
        setCommandEnabled(m_dropDown->standUpBtn().get(), true);
    m_playerSeated = true;
}

void GameUI::onReceiveStandUp(HouseEvent& e)
{
    if (!isLocalPlayer(ReplyFields::text(ReplyFields::field(e.data, "playerId"))))
        return;
    giftAllBtnOnOff();
    if (m_dropDown)
        setCommandEnabled(m_dropDown->standUpBtn().get(), false);
    m_playerSeated = false;
    // The flag decides what a stand-up means: after backToLobby it goes on to leave the table,
    // after the menu's Stand Up the player stays.
    if (m_goToLobby)
        if (auto* server = tableServer())
            server->leaveTable();
}

void GameUI::backToLobby()
{
    // Set before the stand-up is sent, so that onReceiveStandUp finds it whenever the answer
    // comes.
    m_goToLobby = true;
    if (m_dropDown)
        setCommandEnabled(m_dropDown->lobbyBtn().get(), false);
    auto* server = tableServer();
    if (!server)
        return;
    // A seated player stands up first, unless the link is gone: no answer can come then.
    if (m_playerSeated && !server->getTableChannel().isLinkLost()) {
        server->standUp();
        // Cleared without waiting for the answer, so a second call does not ask to stand up again
        // but leaves the table directly.
        m_playerSeated = false;
    } else {
        server->leaveTable();
    }
}

// ---- Pop-ups over the table ----------------------------------------------------------

void GameUI::onChat()
{
    auto* s = stage();
    // The panel is built at the first touch; later touches show the one that is held.
    if (!m_messageArea && popUps().messageArea) {
        m_messageArea = popUps().messageArea();
        if (m_messageArea && s)
            s->addChild(m_messageArea);
    }
    if (!m_messageArea)
        return;
    m_messageArea->setVisible(true);
    // A player who is not seated reads the chat but has no input; this is settled at the touch.
    if (auto* panel = m_messageArea->asContainer())
        for (auto* name : { "inputText", "chatArea" })
            if (auto part = panel->getChildByName(name))
                part->setVisible(m_playerSeated);
}

void GameUI::chatNotification()
{
    if (!m_chatNotifier)
        return;
    m_chatNotifier->setVisible(true);
    m_chatNotifier->gotoAndPlay(1);
    // Delays that have run are dropped before a new one is added, so the list does not grow with
    // every message.
    std::erase_if(m_chatBlinks, [](const platform::Delay& d) { return !d.pending(); });
    m_chatBlinks.push_back(platform::Loop::current().callLater(kChatBlinkMillis, [this] { m_chatNotifier->setVisible(false); }));
}

void GameUI::addProfileToStage(const std::string& playerId)
{
    // The stage is checked before the hook is called, so no profile is built that could not be
    // shown.
    if (isLocalPlayer(playerId) || m_profile || !popUps().userProfile || !stage())
        return;
    auto profile = popUps().userProfile(playerId);
    if (!profile)
        return;
    m_profile = std::move(profile);
    stage()->addChild(m_profile);
    // The screen makes way only for a profile that opened: nothing else would fill its place.
    setVisible(false);
}

void GameUI::setProfileVisible(bool visible)
{
    if (m_profile)
        m_profile->setVisible(visible);
}

void GameUI::removePopUpPro()
{
    // Takes down the profile only: the table screen, hidden by addProfileToStage, stays hidden
    // until someone else shows it.
    removeFromParent(m_profile);
    m_profile.reset();
}

void GameUI::addMiniProfile(const std::string& playerId)
{
    // The old card goes first, so there is never more than one, and none remains if the new one
    // fails to open.
    closeMiniProf();
    if (!popUps().playerProfileMini)
        return;
    m_playerProfileMini = popUps().playerProfileMini(playerId);
    if (!m_playerProfileMini)
        return;
    addChild(m_playerProfileMini);
    m_playerProfileMini->setPosition(Constants::popupBoxX, Constants::popupBoxY);
    double scale = Constants::iPad2Width / Constants::facebookWebWidth;
    // Multiplies the scale the card came with instead of replacing it: a card at 0.5 ends at half
    // the ratio.
    m_playerProfileMini->setScaleX(m_playerProfileMini->scaleX() * scale);
    m_playerProfileMini->setScaleY(m_playerProfileMini->scaleY() * scale);
    if (auto* card = m_playerProfileMini->asMovieClip())
        card->gotoAndStop(1);
}

void GameUI::closeMiniProf()
{
    removeFromParent(m_playerProfileMini);
    m_playerProfileMini.reset();
}

void GameUI::openGiftMenu()
{
    // A shop that is held blocks another; closeGiftMenu lets it go but does not show the screen
    // hidden below.
    if (m_giftsMenu || !popUps().giftShop)
        return;
    m_giftsMenu = popUps().giftShop();
    if (!m_giftsMenu)
        return;
    if (auto* s = stage())
        s->addChild(m_giftsMenu);
    setVisible(false);
}

void GameUI::closeGiftMenu()
{
    removeFromParent(m_giftsMenu);
    m_giftsMenu.reset();
}

void GameUI::closeGifted()
{
    removeFromParent(m_gifted);
    m_gifted.reset();
}

// ---- Seats -----------------------------------------------------------------------------

int GameUI::numPlayersInRoom() const
{
    return static_cast<int>(std::count_if(m_seats.begin(), m_seats.end(), [](auto& s) { return s && s->getIsSeated(); }));
}

bool GameUI::isPlayerSeated(std::string_view playerId) const
{
    // A seat's player id is tested before it is read, so a seat without one never matches, and an
    // empty id is refused before the seats are searched.
    return !playerId.empty() && std::any_of(m_seats.begin(), m_seats.end(), [playerId](auto& s) {
        return s && s->getPlayerId() && *s->getPlayerId() == playerId;
    });
}

void GameUI::updateSeats()
{
    for (auto& s : m_seats)
        if (s)
            s->update();
}

void GameUI::activateLostChips()
{
    if (m_lostChips)
        m_lostChips->start();
}

}
