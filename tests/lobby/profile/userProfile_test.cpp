#include "support/LobbyStage.h"

#include "core/events/GameEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "lobby/home/UserArea.h"
#include "lobby/profile/userProfile.h"
#include "lobby/profile/userWealth.h"
#include "platform/display/TextField.h"
#include "support/TableApp.h"
#include "table/gifts/ShopMain.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelorax;
using json = nlohmann::json;

namespace {

std::shared_ptr<platform::DisplayObject> part(const userProfile& p, const char* name) { return p.getChildByName(name); }
std::string text(const userProfile& p, const char* name) { return p.getChildByName<platform::TextField>(name)->text(); }
bool enabled(const userProfile& p, const char* name)
{
    auto c = part(p, name);
    return c->mouseEnabled() && c->alpha() == 1;
}
bool dimmed(const userProfile& p, const char* name)
{
    auto c = part(p, name);
    return !c->mouseEnabled() && c->alpha() == 0.5;
}
bool shown(const userProfile& p, const char* name) { return part(p, name)->visible(); }

// A profile reply for another player.
json reply(const std::string& id, const std::string& name, const std::string& tableId = "")
{
    json r { { "playerId", id }, { "playerName", name }, { "chips", "1234567" }, { "statusLevel", 4 }, { "worldRank", 40 },
        { "country", 0 }, { "joined", "2024-03-01" }, { "achievements", { 1, 2, 3 } } };
    if (!tableId.empty())
        r["tableId"] = tableId;
    return r;
}

// The lobby of a signed-in player "p1" with the player strip, against a stand-in of the
// management API.
struct Lobby {
    Lobby()
    {
        s.logIn("p1");
        s.profile({ { "playerId", "p1" }, { "playerName", "Sam" }, { "chips", "5000" } });
        s.doc->addUserArea();
        s.lobby();
        s.sentRequests();
    }
    UserArea& strip() { return *s.doc->getUserArea(); }
    userProfile& open(const std::string& id)
    {
        strip().popUpPro(id);
        return *strip().getProfile();
    }
    std::size_t sent(const std::string& path)
    {
        auto all = s.sentRequests();
        return std::count_if(all.begin(), all.end(), [&](auto& r) { return r.rfind(path, 0) == 0; });
    }

    test::LobbyStage s;
};

}

// Which controls a profile offers, decided when it comes on screen: the local player's own
// or another player's, in the lobby or at a table where either may sit.
TEST(userProfile, OwnAndOtherProfilesOfferTheirControlsInTheLobbyAndAtATable)
{
    struct Case {
        const char* name;
        bool atTable, localSeated, shownSeated, own;
        const char* tableId;
        bool giftEnabled, joinEnabled;
    };
    const Case cases[] = {
        { "own profile in the lobby", false, false, false, true, "", false, false },
        { "own profile at a table", true, true, false, true, "", false, false },
        { "another in the lobby at a table", false, false, false, false, "t3", false, true },
        { "another in the lobby at no table", false, false, false, false, "", false, false },
        { "both seated here", true, true, true, false, "t1", true, false },
        { "he sits here, I stand", true, false, true, false, "t1", false, false },
        { "I sit here, he sits elsewhere", true, true, false, false, "t3", false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TableApp app;
        app.setLocal("me", "100000");
        app.doc->addUserArea();
        auto he = app.store().getPlayerById("a");
        he->onReceivePlayer(reply("a", "Maya", c.tableId));
        if (c.atTable) {
            app.join();
            if (c.localSeated)
                app.sitDown(2, "me", "1000");
            if (c.shownSeated)
                app.sitDown(6, "a", "1000");
        }
        auto& strip = *app.doc->getUserArea();
        if (c.own || !c.atTable)
            strip.popUpPro(c.own ? "me" : "a");
        else
            app.screen()->addProfileToStage("a");
        auto profile = app.onStage<userProfile>();
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->isOwnProfile(), c.own);

        for (auto* name : { "viewFriendsBtn", "yourFriendsTxt", "yourUnlockedTxt", "achievBtn" })
            EXPECT_EQ(shown(*profile, name), c.own) << name;
        for (auto* name : { "otherUnlockedTxt", "otherAchievBtn", "giftBtn" })
            EXPECT_EQ(shown(*profile, name), !c.own) << name;
        EXPECT_TRUE(shown(*profile, "joinAtTable"));
        if (!c.own) {
            EXPECT_EQ(enabled(*profile, "giftBtn"), c.giftEnabled);
        }
        EXPECT_EQ(enabled(*profile, "joinAtTable"), c.joinEnabled);
        EXPECT_EQ(dimmed(*profile, "joinAtTable"), !c.joinEnabled);
        // The achievements screen is registered: its buttons are live.
        EXPECT_FALSE(dimmed(*profile, "achievBtn"));
        EXPECT_FALSE(dimmed(*profile, "otherAchievBtn"));
        // The buddy controls wait for the first update.
        for (auto* name : { "addFriendBtn", "removeFriendBtn", "pendingFriends", "peloraxLogo" })
            EXPECT_FALSE(shown(*profile, name)) << name;
        // The header waits for it too, and so does the wealth button.
        EXPECT_EQ(text(*profile, "playerName"), "Loading...");
        EXPECT_TRUE(dimmed(*profile, "wealthBtn"));
        EXPECT_EQ(text(*profile, "otherUnlockedTxt"), c.own ? "0/77" : "3/77");
        EXPECT_EQ(text(*profile, "yourUnlockedTxt"), c.own ? "Achievements 0/77" : "Achievements 3/77");
    }
}

// A player never fetched before: the store and the profile each ask for him, and his table
// in the answer does not light a join button decided before it came.
TEST(userProfile, APlayerNeverFetchedBeforeOpensLoadingAndKeepsJoinDimmed)
{
    Lobby t;
    t.s.admin.reply("/management/profile/p2", reply("p2", "Maya Lindqvist", "t3").dump());
    auto& profile = t.open("p2");
    EXPECT_EQ(text(profile, "playerName"), "Loading...");
    EXPECT_TRUE(dimmed(profile, "wealthBtn"));
    EXPECT_TRUE(dimmed(profile, "joinAtTable"));
    EXPECT_TRUE(dimmed(profile, "giftBtn"));
    t.s.settle();
    EXPECT_EQ(t.sent("/management/profile/p2"), 2u);

    EXPECT_EQ(text(profile, "playerName"), "Maya Lindqvist");
    EXPECT_EQ(text(profile, "playerValue"), "$1,234,567");
    EXPECT_EQ(text(profile, "worldRank"), "40");
    EXPECT_EQ(text(profile, "playerDate"), "2024-03-01");
    EXPECT_EQ(text(profile, "playerLevel"), PlayerObject::statusLevelName(4));
    EXPECT_EQ(text(profile, "otherUnlockedTxt"), "3/77");
    EXPECT_TRUE(enabled(profile, "wealthBtn"));
    EXPECT_EQ(text(profile, "wealthTxt"), "Wealth");
    EXPECT_TRUE(dimmed(profile, "joinAtTable"));
    // No entry in the local player's list: a buddy request is offered.
    EXPECT_TRUE(shown(profile, "addFriendBtn"));
    EXPECT_TRUE(shown(profile, "pendingFriends"));
}

// The buddy controls follow each update, both ways; a tap hides its button and sends.
TEST(userProfile, BuddyButtonsFollowTheBuddyStateAcrossUpdates)
{
    Lobby t;
    auto he = t.s.doc->getGame()->getPlayerStore().getPlayerById("p2");
    he->onReceivePlayer(reply("p2", "Maya"));
    auto& profile = t.open("p2");
    t.s.settle();
    t.s.sentRequests();
    auto& me = t.s.player();
    auto update = [&] { he->onReceivePlayer(reply("p2", "Maya")); };
    auto controls = [&] {
        std::string out;
        for (auto* name : { "addFriendBtn", "removeFriendBtn", "pendingFriends", "peloraxLogo" })
            out += shown(profile, name) ? '1' : '0';
        return out;
    };
    update();
    EXPECT_EQ(controls(), "1010");

    t.s.tap(*part(profile, "addFriendBtn"));
    EXPECT_EQ(controls(), "0010");
    EXPECT_EQ(t.sent("/management/profile/p2/buddyRequest?buddyId=p1"), 1u);
    update(); // still no entry: offered again
    EXPECT_EQ(controls(), "1010");

    me.onReceiveBuddies({ { "buddies", { "p2" } } });
    update();
    EXPECT_EQ(controls(), "0110");
    t.s.tap(*part(profile, "removeFriendBtn"));
    EXPECT_EQ(controls(), "0010");
    EXPECT_EQ(t.sent("/management/profile/p1/buddies/p2"), 1u);

    // A Facebook friend who is no buddy shows the logo alone.
    me.onReceiveBuddies({ { "buddies", json::array() } });
    me.onReceiveFriends({ { "friends", { "p2" } } });
    update();
    EXPECT_EQ(controls(), "0001");
    // No longer a friend: the logo goes and the request is offered.
    me.onReceiveFriends({ { "friends", json::array() } });
    update();
    EXPECT_EQ(controls(), "1010");
}

// Each owner holds one profile; a sub-screen hides and shows it through its owner; a
// profile that no owner holds hides itself and its close leaves the held one alone.
TEST(userProfile, SubScreensHideAndShowTheProfileThroughItsOwner)
{
    Lobby t;
    auto& held = t.open("p1");
    auto keepHeld = held.self(); // the strip lets go of it when it closes
    EXPECT_TRUE(dimmed(held, "viewFriendsBtn")); // no friends
    EXPECT_EQ(text(held, "yourFriendsTxt"), "0");
    EXPECT_DOUBLE_EQ(part(held, "yourFriendsTxt")->alpha(), 0.5);
    t.s.settle();
    t.s.profile({ { "playerId", "p1" }, { "playerName", "Sam" }, { "chips", "5000" } });
    t.s.tap(*part(held, "wealthBtn"));
    auto wealth = std::dynamic_pointer_cast<userWealth>(held.getWealth());
    ASSERT_TRUE(wealth);
    EXPECT_EQ(wealth->parent(), t.s.stage.get());
    EXPECT_FALSE(held.visible());
    held.setProfileShown(true); // a second tap opens nothing new
    t.s.tap(*part(held, "wealthBtn"));
    EXPECT_EQ(held.getWealth(), wealth);
    t.s.tap(*wealth->getChildByName("closeBtn"));
    EXPECT_TRUE(held.visible());
    EXPECT_EQ(wealth->parent(), nullptr);
    EXPECT_FALSE(held.getWealth());

    // A profile the mini card opens belongs to nobody.
    auto loose = std::make_shared<userProfile>("p2");
    t.s.stage->addChild(loose);
    t.s.settle();
    t.s.doc->getGame()->getPlayerStore().getPlayerById("p2")->onReceivePlayer(reply("p2", "Maya"));
    t.s.tap(*part(*loose, "wealthBtn"));
    EXPECT_FALSE(loose->visible());
    EXPECT_TRUE(held.visible());
    t.s.tap(*std::dynamic_pointer_cast<userWealth>(loose->getWealth())->getChildByName("closeBtn"));
    EXPECT_TRUE(loose->visible());
    t.s.tap(*part(*loose, "closeProf"));
    EXPECT_EQ(loose->parent(), nullptr);
    EXPECT_EQ(t.strip().getProfile(), &held);

    // Closing the held profile takes its sub-screens along and the strip forgets it.
    t.s.tap(*part(held, "wealthBtn"));
    auto again = held.getWealth();
    held.closeProfile();
    EXPECT_EQ(again->parent(), nullptr);
    EXPECT_EQ(held.parent(), nullptr);
    EXPECT_EQ(t.strip().getProfile(), nullptr);
    EXPECT_TRUE(t.s.doc->getHomeScreen()->visible());
}

TEST(userProfile, JoinFromTheLobbyClosesTheProfileAndAsksForThatTable)
{
    Lobby t;
    auto he = t.s.doc->getGame()->getPlayerStore().getPlayerById("p2");
    he->onReceivePlayer(reply("p2", "Maya", "t3"));
    auto& profile = t.open("p2");
    auto keep = profile.self();
    t.s.settle();
    t.s.sentRequests();
    t.s.tap(*part(profile, "joinAtTable"));
    EXPECT_EQ(keep->parent(), nullptr);
    EXPECT_EQ(t.strip().getProfile(), nullptr);
    EXPECT_EQ(t.sent("/management/table/t3/join"), 1u);
}

// At a table: the join first leaves this table the way the menu's Lobby button does, and
// asks for the other table once the table screen has gone.
TEST(userProfile, JoinFromATableLeavesItFirst)
{
    test::TableApp app;
    app.setLocal("me", "100000");
    app.store().getPlayerById("a")->onReceivePlayer(reply("a", "Maya", "t3"));
    app.join();
    int finding = 0;
    auto sub = app.server().addEventListener(GameEvent::TABLE_FINDING, [&](platform::Event&) { ++finding; });
    app.screen()->addProfileToStage("a");
    auto profile = app.onStage<userProfile>();
    ASSERT_TRUE(profile);
    app.clickOn(part(*profile, "joinAtTable"));
    EXPECT_EQ(profile->parent(), nullptr);
    EXPECT_EQ(app.left, 1);
    EXPECT_FALSE(app.screen());
    EXPECT_EQ(finding, 0);
    app.advance(0);
    EXPECT_EQ(finding, 1);
}

// Own profile, a friend's profile held by the strip at a table where both sit, its gift
// shop: closing the shop shows that profile again through the strip and takes the shop away.
TEST(userProfile, TheGiftShopReturnsToAProfileTheStripHoldsAtATable)
{
    test::TableApp app;
    app.setLocal("me", "100000");
    app.doc->addUserArea();
    app.join();
    app.sitDown(2, "me", "1000");
    app.sitDown(6, "a", "1000");
    auto& strip = *app.doc->getUserArea();
    strip.popUpPro("a");
    auto profile = app.onStage<userProfile>();
    ASSERT_TRUE(profile);
    ASSERT_TRUE(enabled(*profile, "giftBtn"));
    app.clickOn(part(*profile, "giftBtn"));
    auto shop = std::dynamic_pointer_cast<ShopMain>(profile->getGiftsMenu());
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->getPlayerId(), std::optional<std::string>("a"));
    EXPECT_EQ(shop->getTabSelected(), ShopMain::PLAYER_TAB);
    EXPECT_FALSE(profile->visible());

    app.clickOn(shop->getChildByName("closeShopBtn"));
    EXPECT_EQ(shop->parent(), nullptr);
    EXPECT_FALSE(profile->getGiftsMenu());
    EXPECT_TRUE(profile->visible());
    EXPECT_EQ(strip.getProfile(), profile.get());
    EXPECT_FALSE(app.screen()->visible()); // the profile still lies over the table

    // Its close brings the table back and the strip forgets it.
    app.clickOn(part(*profile, "closeProf"));
    EXPECT_TRUE(app.screen()->visible());
    EXPECT_EQ(strip.getProfile(), nullptr);
}

// A table that goes takes the profile it holds along, and that profile its sub-screens.
TEST(userProfile, ATableThatGoesTakesItsProfileAndItsSubScreens)
{
    test::TableApp app;
    app.setLocal("me", "100000");
    app.store().getPlayerById("a")->onReceivePlayer(reply("a", "Maya"));
    app.join();
    app.sitDown(6, "a", "1000");
    app.screen()->addProfileToStage("a");
    auto profile = app.onStage<userProfile>();
    ASSERT_TRUE(profile);
    app.profile("a", "Maya"); // the update that lights the wealth button
    app.clickOn(part(*profile, "wealthBtn"));
    auto wealth = profile->getWealth();
    ASSERT_TRUE(wealth && wealth->stage());
    app.doc->setModeLobby();
    EXPECT_EQ(profile->stage(), nullptr);
    EXPECT_EQ(wealth->stage(), nullptr);
    EXPECT_FALSE(profile->getWealth());
}

// The achievements screen and the friends panel, as the app registers them, open over the
// profile and their close brings the profile back.
TEST(userProfile, AchievementsAndFriendsOpenOverTheProfileAndCloseBackToIt)
{
    Lobby t;
    auto& held = t.open("p1");
    auto keepHeld = held.self();
    t.s.settle();
    auto& me = *t.s.doc->getGame()->getPlayerStore().getPlayerById("p1");
    me.onReceiveBuddies({ { "buddies", { "p2" } } });
    me.onReceiveOnlineBuddies({ { "buddies", { "p2" } } });
    t.s.profile({ { "playerId", "p1" }, { "playerName", "Sam" }, { "chips", "5000" } });
    t.s.settle();
    ASSERT_TRUE(enabled(held, "viewFriendsBtn"));

    auto achievements = [](const userProfile& p) { return p.getAchievements(); };
    auto friends = [](const userProfile& p) { return p.getFriendsOnline(); };
    for (auto [button, get] : { std::pair { "achievBtn", +achievements }, std::pair { "viewFriendsBtn", +friends } }) {
        SCOPED_TRACE(button);
        t.s.tap(*part(held, button));
        auto screen = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(get(held));
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->parent(), t.s.stage.get());
        EXPECT_FALSE(held.visible());
        t.s.tap(*screen->getChildByName("closeBtn"));
        EXPECT_TRUE(held.visible());
        EXPECT_EQ(screen->parent(), nullptr);
        EXPECT_FALSE(get(held));
    }
}
