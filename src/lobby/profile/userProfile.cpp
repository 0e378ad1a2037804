/*
 * Fills a player's profile from the shared player records and leads on to its sub-screens. The
 * constructor subscribes to the record and asks the server for fresh data; the first arrival on
 * stage sets the controls and wires the buttons, and later record events refresh texts and
 * buttons. A sub-screen goes on the stage beside the profile, which is hidden meanwhile and keeps
 * the sub-screen in a slot. Because sub-screens are not children of the profile, they are taken
 * off explicitly when it closes or leaves the stage. Closing also brings back the table or home
 * screen behind it.
 */
#include "lobby/profile/userProfile.h"

#include "core/Game.h"
#include "core/Scenes.h"
#include "core/TableScreen.h"
#include "core/events/GameEvent.h"
#include "core/events/ProfileEvent.h"
#include "core/model/ChipAmount.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/Server.h"
#include "core/ui/ButtonControl.h"
#include "core/ui/PlayerImages.h"
#include "core/ui/UIHelpers.h"
#include "lobby/ProfileStrip.h"
#include "lobby/profile/userWealth.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace pelorax {

namespace {

// A number as text, without a fraction when it is whole (a rank of 40 reads "40").
std::string numberText(double value)
{
    // The bound keeps the cast within the range of long long, and infinities and NaN go to the
    // stream instead. The stream writes six significant digits, so 2.5 gives "2.5" but 1234567.5
    // gives "1.23457e+06".
    if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    std::ostringstream out;
    out << value;
    return out.str();
}

// Takes the pointer by value so that callers can move their slot in: the slot is already empty
// when the detaching starts, and a nested or repeated call finds nothing left to remove.
void takeOff(std::shared_ptr<platform::DisplayObject> screen)
{
    if (screen)
        LobbyPage::detach(*screen);
}

}

// One set shared by all profiles. Set giftShop and achievements before a profile first comes on
// stage, since their buttons are enabled or dimmed only then; friendsOnline is tested again at
// each profile update.
userProfile::SubScreens& userProfile::subScreens()
{
    static SubScreens hooks;
    return hooks;
}

userProfile::userProfile(std::string playerId)
    : LobbyPage("userProfile", "closeProf")
    , m_playerId(std::move(playerId))
{
    LobbyPage::passTaps(child("level").get());
    for (auto* name : { "wealthTxt", "yourFriendsTxt", "yourUnlockedTxt", "otherUnlockedTxt" })
        LobbyPage::passTaps(child(name).get());
    show("addFriendBtn", false);
    show("removeFriendBtn", false);

    auto* game = Game::getInstance();
    if (game) {
        // The subscription comes before updatePlayer, so an update set off by that request cannot
        // slip past it.
        auto& store = game->getPlayerStore();
        m_player = store.getPlayerById(m_playerId);
        if (m_player)
            m_header = m_player->on<ProfileEvent>(ProfileEvent::PROFILE_UPDATED, [this](ProfileEvent&) { onPlayerUpdate(); });
        m_localPlayer = store.getLocalPlayer();
        game->getServer().updatePlayer(m_playerId);
    }

    LobbyPage::followStage(*this, m_stageEvents, [this] { onAddedToStage(); }, [this] { onRemovedFromStage(); });
}

userProfile::~userProfile() = default;

// Compares the records themselves, not ids, and the test for null keeps two missing records from
// counting as an own profile.
bool userProfile::isOwnProfile() const { return m_player && m_player == m_localPlayer; }

// ---- Coming on screen and leaving it ---------------------------------------------------

void userProfile::onAddedToStage()
{
    // Leaving the stage drops the button listeners and record subscriptions, and a second arrival
    // does not set them up again.
    if (m_cameOnScreen)
        return;
    m_cameOnScreen = true;
    // The order matters: setProfilePlayer hides the buddy controls that onProfileUpdated may just
    // have shown, so they stay hidden until the next PROFILE_UPDATED.
    onProfileUpdated();
    setProfilePlayer();
    wireButtons();
    if (m_player) {
        m_following.push_back(m_player->on<ProfileEvent>(ProfileEvent::PROFILE_UPDATED, [this](ProfileEvent&) { onProfileUpdated(); }));
        m_following.push_back(m_player->on<ProfileEvent>(ProfileEvent::CHIPS_UPDATED, [this](ProfileEvent&) { showChips(); }));
    }
    if (auto* game = Game::getInstance())
        m_following.push_back(game->getServer().on<GameEvent>(GameEvent::RECEIVE_ITEMSTORE, [this](GameEvent&) { enableWealth(true); }));

    if (auto avatar = getChildByName<PlayerImages>("profileImg"))
        avatar->setPlayer(m_playerId);
    // Clamping keeps the frame within the clip: with 10 frames, level 0 shows frame 1 and level 14
    // shows frame 10. The clip must have at least one frame, or the bounds would be reversed.
    if (auto level = getChildByName<platform::DisplayObjectContainer>("level"))
        if (auto dot = level->getChildByName<platform::MovieClip>("levelDot"))
            dot->gotoAndStop(std::clamp(m_player ? m_player->getStatusLevel() : 1, 1, dot->totalFrames()));
    setAchievementTexts();
    // Stands until onPlayerUpdate writes the first name.
    if (auto name = text("playerName"))
        name->setText("Loading...");
    // Comes after the calls above, which enable the button; from here it waits for a profile
    // update or for the item store to arrive.
    enableWealth(false);
}

void userProfile::onRemovedFromStage()
{
    m_buttons.clear();
    removeAllStagedChildren();
    m_header.reset();
    m_following.clear();
}

// ---- Refreshes -------------------------------------------------------------------------

void userProfile::showChips()
{
    if (auto t = text("playerValue"); t && m_player)
        UIHelpers::fitTextOrCut(*t, "$" + UIHelpers::formatWithCommas(toDecimalString(m_player->getBigChips())));
}

void userProfile::onPlayerUpdate()
{
    if (!m_player)
        return;
    const auto& p = *m_player;
    if (auto t = text("playerName"))
        UIHelpers::fitTextOrCut(*t, p.getFirstName());
    showChips();
    if (auto t = text("playerDate"))
        t->setText(p.getDateJoined());
    if (auto t = text("playerCountry"))
        t->setText(p.getCountryStr());
    if (auto t = text("playerLevel"))
        t->setText(p.getStatusLevelStr());
    if (auto t = text("worldRank"))
        t->setText(numberText(p.getWorldRank()));
    // The level badge follows the level the reply brings, as the level name does.
    if (auto level = getChildByName<platform::DisplayObjectContainer>("level"))
        if (auto dot = level->getChildByName<platform::MovieClip>("levelDot"))
            dot->gotoAndStop(std::clamp(p.getStatusLevel(), 1, dot->totalFrames()));
}

void userProfile::onProfileUpdated()
{
    setFriendsButton();
    enableWealth(true);
    setAchievementTexts();
    if (auto t = text("yourFriendsTxt"))
        t->setText(std::to_string(m_player ? m_player->getFriends().size() : 0));
    if (isOwnProfile() || !m_localPlayer)
        return;
    // Each buddy control follows the current state both ways, so none stays from an
    // earlier one.
    const auto* entry = m_localPlayer->getFriend(m_playerId);
    // Three cases: with no entry the add button and pendingFriends show; with a buddy the remove
    // button and pendingFriends show; with a friend who is no buddy only peloraxLogo shows.
    bool buddy = entry && entry->isBuddy;
    bool friendOnly = entry && !entry->isBuddy;
    show("removeFriendBtn", buddy);
    show("addFriendBtn", !entry);
    show("pendingFriends", !friendOnly);
    show("peloraxLogo", friendOnly);
}

// Starts by hiding every friend and buddy control, then shows what an own or another player's
// profile needs. The buddy controls are left to onProfileUpdated, which knows the current
// relation.
void userProfile::setProfilePlayer()
{
    setFriendsButton();
    enableWealth(true);
    for (auto* name : { "viewFriendsBtn", "yourFriendsTxt", "addFriendBtn", "removeFriendBtn", "pendingFriends", "peloraxLogo" })
        show(name, false);
    show("wealthTxt", true);
    bool achievements = static_cast<bool>(subScreens().achievements);
    enable("achievBtn", achievements);
    enable("otherAchievBtn", achievements);
    if (isOwnProfile()) {
        for (auto* name : { "viewFriendsBtn", "yourFriendsTxt", "yourUnlockedTxt", "achievBtn" })
            show(name, true);
        for (auto* name : { "otherUnlockedTxt", "otherAchievBtn", "giftBtn", "pendingFriends" })
            show(name, false);
        enable("joinAtTable", false);
        return;
    }
    for (auto* name : { "viewFriendsBtn", "yourFriendsTxt", "yourUnlockedTxt", "achievBtn" })
        show(name, false);
    for (auto* name : { "otherUnlockedTxt", "otherAchievBtn", "giftBtn" })
        show(name, true);

    auto* scenes = Scenes::current();
    auto* table = scenes ? scenes->getGameUI() : nullptr;
    bool shownSeated = table && table->isPlayerSeated(m_playerId);
    bool localSeated = m_localPlayer && m_localPlayer->getSeatNumber() > 0;
    // A gift needs both players seated, the shown one at the table on screen, and a shop to open.
    // A seat number of 0 or less counts as not seated.
    enable("giftBtn", shownSeated && localSeated && static_cast<bool>(subScreens().giftShop));

    // Joining is offered for a player who sits at a public table, except at the table on
    // screen when he sits at it already.
    std::shared_ptr<PlayerObject> shown;
    if (auto* game = Game::getInstance())
        shown = game->getPlayerStore().getPlayerById(m_playerId);
    bool hasTable = shown && !shown->getPublicTableId().empty();
    enable("joinAtTable", hasTable && !shownSeated);
}

void userProfile::setFriendsButton()
{
    // The button needs a friend and a maker for the list, while the text dims only for want of
    // friends.
    bool any = m_player && !m_player->getFriends().empty();
    enable("viewFriendsBtn", any && static_cast<bool>(subScreens().friendsOnline));
    if (auto t = child("yourFriendsTxt"))
        t->setAlpha(any ? 1 : 0.5);
}

void userProfile::enableWealth(bool enabled)
{
    enable("wealthBtn", enabled);
    if (auto t = text("wealthTxt")) {
        t->setText("Wealth");
        t->setAlpha(enabled ? 1 : 0.5);
    }
}

void userProfile::setAchievementTexts()
{
    // With 12 achievements the own text reads "Achievements 12/77" and the other "12/77". Both are
    // written each time; setProfilePlayer decides which one is seen.
    auto count = std::to_string(m_player ? m_player->getAchievements().size() : 0);
    auto total = "/" + std::to_string(kAchievementsTotal);
    if (auto t = text("yourUnlockedTxt"))
        t->setText("Achievements " + count + total);
    if (auto t = text("otherUnlockedTxt"))
        t->setText(count + total);
}

// ---- Buttons ---------------------------------------------------------------------------

void userProfile::wire(const char* name, void (userProfile::*handler)())
{
    // The listener holds a bare pointer to the profile, so its subscription is kept in m_buttons
    // and ends with the profile at the latest.
    if (auto button = child(name))
        m_buttons.push_back(button->addEventListener(platform::MouseEvent::CLICK, [this, handler](platform::Event&) { (this->*handler)(); }));
}

void userProfile::wireButtons()
{
    wire("wealthBtn", &userProfile::onUserWealth);
    wire("achievBtn", &userProfile::onAchievements);
    wire("otherAchievBtn", &userProfile::onAchievements);
    wire("viewFriendsBtn", &userProfile::onFriends);
    wire("giftBtn", &userProfile::onOpenShop);
    wire("addFriendBtn", &userProfile::onAddFriend);
    wire("removeFriendBtn", &userProfile::onRemoveFriend);
    wire("joinAtTable", &userProfile::onJoinTable);
}

std::weak_ptr<ProfileScreen> userProfile::weakSelf()
{
    // The cast goes down to userProfile because ProfileScreen is a separate base. The pointer is
    // weak since the profile owns its sub-screens through the slots; a strong one back could keep
    // both alive for good.
    return std::dynamic_pointer_cast<userProfile>(self());
}

void userProfile::openSubScreen(Slot& slot, const Maker& make)
{
    setProfileShown(false);
    if (slot || !make)
        return;
    slot = make();
    if (!slot)
        return;
    // The profile's own stage comes first, and that of the current Scenes serves when the profile
    // has none.
    auto* top = stage();
    if (!top)
        if (auto* scenes = Scenes::current())
            top = scenes->getStage();
    if (top)
        top->addChild(slot);
}

void userProfile::onUserWealth()
{
    openSubScreen(m_wealth, [this] { return std::make_shared<userWealth>(m_playerId, weakSelf()); });
}

void userProfile::onAchievements()
{
    // The maker is tested here because openSubScreen hides the profile before it looks at its
    // maker, and the lambda passed to it is never empty. Capturing the maker by reference is
    // sound, as it lives in the static set and the lambda runs before openSubScreen returns. The
    // friends and gift shop handlers work the same way.
    if (auto& make = subScreens().achievements)
        openSubScreen(m_achievements, [this, &make] { return make(m_playerId, weakSelf()); });
}

void userProfile::onFriends()
{
    if (auto& make = subScreens().friendsOnline)
        openSubScreen(m_friendsOnline, [this, &make] { return make(m_playerId, weakSelf()); });
}

void userProfile::onOpenShop()
{
    if (auto& make = subScreens().giftShop)
        openSubScreen(m_giftsMenu, [this, &make] { return make(m_playerId, weakSelf()); });
}

void userProfile::onAddFriend()
{
    // Hidden at once so that a second tap cannot repeat the request; the next profile update sets
    // the button again from the local player's friend entry.
    show("addFriendBtn", false);
    if (auto* game = Game::getInstance())
        game->getServer().sendBuddyRequest(m_playerId);
}

void userProfile::onRemoveFriend()
{
    show("removeFriendBtn", false);
    if (auto* game = Game::getInstance())
        game->getServer().removeBuddy(m_playerId);
}

void userProfile::onJoinTable()
{
    auto* game = Game::getInstance();
    auto shown = game ? game->getPlayerStore().getPlayerById(m_playerId) : nullptr;
    auto table = shown ? shown->getTable() : nullptr;
    if (!table)
        return;
    // The table is fetched before closing, and from here on only locals and Scenes are used,
    // because closing may release the last reference to this profile. With no table the profile
    // stays open.
    closeProfile();
    if (auto* scenes = Scenes::current())
        scenes->joinTable(table);
}

// ---- Showing, sub-screens and closing ------------------------------------------------------

void userProfile::setProfileShown(bool shown)
{
    // Goes through the owner, strip or table screen, when it holds this very profile; a profile
    // without an owner, or without Scenes, switches its own visibility.
    if (auto* scenes = Scenes::current()) {
        auto* strip = ProfileStrip::current();
        if (strip && strip->getProfile() == this) {
            strip->setProfileVisible(shown);
            return;
        }
        auto* table = scenes->getGameUI();
        if (table && table->getProfile().get() == this) {
            table->setProfileVisible(shown);
            return;
        }
    }
    setVisible(shown);
}

void userProfile::removeAllStagedChildren()
{
    takeOff(std::move(m_giftsMenu));
    takeOff(std::move(m_wealth));
    takeOff(std::move(m_friendsOnline));
    takeOff(std::move(m_achievements));
}

void userProfile::closeProfile()
{
    // Keeps the profile alive to the end of the method: detaching it and having Scenes forget it
    // may drop the other references, yet forgetProfile still needs the object.
    auto keep = self();
    auto* scenes = Scenes::current();
    if (scenes) {
        if (scenes->getGameUI())
            scenes->setGameScreenVisible(true);
        else
            scenes->setHomeScreenVisible(true);
    }
    // Detaching can run onRemovedFromStage, which calls this again; the emptied slots make that
    // second call harmless.
    removeAllStagedChildren();
    detach(*this);
    if (scenes)
        scenes->forgetProfile(*this);
}

// ---- Children --------------------------------------------------------------------------

std::shared_ptr<platform::DisplayObject> userProfile::child(const char* name) const { return getChildByName(name); }

std::shared_ptr<platform::TextField> userProfile::text(const char* name) const
{
    return getChildByName<platform::TextField>(name);
}

void userProfile::show(const char* name, bool shown) const
{
    // A name the symbol lacks is passed over, so callers can list controls without checking for
    // them.
    if (auto c = child(name))
        c->setVisible(shown);
}

void userProfile::enable(const char* name, bool enabled) const
{
    setCommandEnabled(child(name).get(), enabled);
}

}
