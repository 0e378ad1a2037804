/*
 * Drives the friends panel of the lobby on a simulated stage: which tiles a page shows, how the
 * arrows and the page number follow the list, when the periodic refresh runs, and what a tile or
 * the close button leads to. A small fixture signs in p1, pushes friend lists straight into the
 * player model and puts the panel on the stage, so most checks need no network reply. Time moves
 * only when a test advances it, which lets the tests look in the middle of a slide or one
 * millisecond before a refresh. Reading the log of sent requests also empties it, so a count
 * covers what was sent since the last read.
 */
#include "support/LobbyStage.h"

#include "core/Game.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "lobby/home/UserArea.h"
#include "lobby/profile/userProfile.h"
#include "lobby/social/FriendOnline.h"
#include "lobby/social/FriendsOnline.h"
#include "lobby/social/FriendsOnlineMask.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelorax;
using json = nlohmann::json;

namespace {

// The range is half open: ids(0, 3) gives f0, f1 and f2, and equal bounds give an empty list.
std::vector<std::string> ids(int from, int to)
{
    std::vector<std::string> out;
    for (int i = from; i < to; ++i)
        out.push_back("f" + std::to_string(i));
    return out;
}

// Lobby, user area and login must come in this order before a panel is made, since the panel is
// built for the signed-in p1 and one test also needs the user area strip.
struct Panel {
    Panel()
    {
        s.lobby();
        s.doc->addUserArea();
        s.logIn("p1");
    }
    // Buddies b0.., friends f.., the given ones online.
    void friends(int buddies, int friends, const std::vector<std::string>& online)
    {
        std::vector<std::string> buddyIds;
        for (int i = 0; i < buddies; ++i)
            buddyIds.push_back("b" + std::to_string(i));
        auto& p = s.player();
        p.onReceiveBuddies({ { "buddies", buddyIds } });
        // The same online list goes to buddies and friends alike, so a test can mix b and f ids in
        // one list. Online ids do not add to the total: 2 buddies and 7 friends stay 9, whoever is
        // online.
        p.onReceiveOnlineBuddies({ { "buddies", online } });
        p.onReceiveFriends({ { "friends", ids(0, friends) } });
        p.onReceiveOnlineFriends({ { "friends", online } });
    }
    std::shared_ptr<FriendsOnline> open()
    {
        auto panel = std::make_shared<FriendsOnline>("p1");
        s.stage->addChild(panel);
        return panel;
    }
    static std::string text(const platform::DisplayObjectContainer& c, const char* name)
    {
        return c.getChildByName<platform::TextField>(name)->text();
    }
    // Counts exact path matches and empties the log as it reads. Two calls in a row therefore do
    // not give the same number, and a test that needs two paths has to take the list once and
    // search it.
    std::size_t sentTo(const std::string& path)
    {
        auto sent = s.sentRequests();
        return std::size_t(std::count(sent.begin(), sent.end(), path));
    }

    test::LobbyStage s;
};

}

TEST(FriendsOnline, PagesOfFourWithTheTotalOnlineFirstAndOfflineFaded)
{
    Panel t;
    t.friends(2, 7, { "f3", "b1" });
    auto panel = t.open();
    EXPECT_EQ(Panel::text(*panel, "friendsTotal"), "You have 9 Friends");
    // The items belong to the page shown now. After the arrows move on, getCurrentFriendsOnline()
    // returns another page, which is why the size is asked for again below instead of through this
    // reference.
    auto& tiles = panel->getCurrentFriendsOnline()->getItems();
    ASSERT_EQ(tiles.size(), 4u);
    // The online list was given as f3, b1, yet b1 leads: among those online, buddies come before
    // friends.
    EXPECT_EQ(tiles[0]->getFriendId(), "b1");
    EXPECT_EQ(tiles[1]->getFriendId(), "f3");
    for (std::size_t k = 0; k < 4; ++k) {
        bool online = k < 2;
        // Tiles stand 182 apart, so the four start at 0, 182, 364 and 546.
        EXPECT_EQ(tiles[k]->x(), 182.0 * double(k));
        EXPECT_EQ(tiles[k]->alpha(), online ? 1.0 : FriendOnline::kOfflineAlpha);
        EXPECT_EQ(Panel::text(*tiles[k], "onlineTxt"), online ? "Online" : "Offline");
        EXPECT_EQ(tiles[k]->filters().empty(), online) << "an offline tile draws as one layer";
    }
    // A friend's profile fills in its name and chips.
    t.s.doc->getGame()->getPlayerStore().getPlayerById("b1")->onReceivePlayer(
        { { "playerId", "b1" }, { "playerName", "Maya" }, { "chips", "2500" } });
    // The tile was built before the profile arrived and is not fetched again here, so it has to
    // update in place. Chips come as the string 2500 and show shortened as $2.5K.
    EXPECT_EQ(Panel::text(*tiles[0], "friendName"), "Maya");
    EXPECT_EQ(Panel::text(*tiles[0], "userTotal"), "$2.5K");

    auto& right = *panel->getChildByName("rightArrow");
    auto& left = *panel->getChildByName("leftArrow");
    EXPECT_EQ(left.alpha(), 0.5);
    // Two quick taps run two slides and end on the last page, which holds one tile.
    t.s.tap(right);
    t.s.advance(100);
    t.s.tap(right);
    EXPECT_EQ(panel->getCurrentPage(), 2);
    // Long enough for the second slide, started 100 ms into the first, to end as well. With 9
    // entries, pages 0 and 1 hold four each and page 2 the ninth; a single child in the area means
    // both earlier pages were taken out.
    t.s.advance(600);
    auto* area = panel->getChildByName<platform::DisplayObjectContainer>("friendsOnlineArea").get();
    EXPECT_EQ(area->numChildren(), 1);
    ASSERT_EQ(panel->getCurrentFriendsOnline()->getItems().size(), 1u);
    EXPECT_EQ(panel->getCurrentFriendsOnline()->x(), 0);
    EXPECT_FALSE(right.mouseEnabled());
    EXPECT_TRUE(left.mouseEnabled());
}

TEST(FriendsOnline, AShrinkingListMovesBackToTheLastPageAndAnEmptyOneDimsBothArrows)
{
    Panel t;
    t.friends(0, 9, {});
    auto panel = t.open();
    auto& right = *panel->getChildByName("rightArrow");
    t.s.tap(right);
    t.s.advance(500);
    t.s.tap(right);
    t.s.advance(500);
    EXPECT_EQ(panel->getCurrentPage(), 2);
    // Nine friends need three pages and eight need two, so page 2 no longer exists and the panel
    // falls back to page 1, its new last one. The new page stands at 0 at once, without a slide.
    t.s.player().onReceiveFriends({ { "friends", ids(0, 8) } });
    EXPECT_EQ(panel->getCurrentPage(), 1);
    EXPECT_EQ(panel->getCurrentFriendsOnline()->x(), 0);
    EXPECT_FALSE(right.mouseEnabled());
    EXPECT_EQ(Panel::text(*panel, "friendsTotal"), "You have 8 Friends");

    // An empty list has no last page; the page number must stop at 0 and not go to -1.
    t.s.player().onReceiveFriends({ { "friends", json::array() } });
    EXPECT_EQ(panel->getCurrentPage(), 0);
    EXPECT_TRUE(panel->getCurrentFriendsOnline()->getItems().empty());
    EXPECT_EQ(Panel::text(*panel, "friendsTotal"), "You have 0 Friends");
    for (const char* arrow : { "leftArrow", "rightArrow" }) {
        EXPECT_EQ(panel->getChildByName(arrow)->alpha(), 0.5);
        EXPECT_FALSE(panel->getChildByName(arrow)->mouseEnabled());
    }
}

TEST(FriendsOnline, TheRefreshTicksTwoMinutesAfterTheMakingAndStopsWithThePanel)
{
    Panel t;
    t.friends(0, 1, {});
    // Made but not yet on the stage: the refresh interval counts from here, not from addChild a
    // minute later.
    auto panel = std::make_shared<FriendsOnline>("p1");
    t.s.advance(60000);
    t.s.stage->addChild(panel);
    t.s.sentRequests();
    // One minute has already passed, so this stops one millisecond short of the full interval. The
    // advance by 1 further down then crosses it.
    t.s.advance(FriendsOnline::kRefreshMillis - 60000 - 1);
    t.s.settle();
    EXPECT_EQ(t.sentTo("/management/profile/p1/friends"), 0u);
    t.s.advance(1);
    t.s.settle();
    auto sent = t.s.sentRequests();
    auto friends = std::find(sent.begin(), sent.end(), "/management/profile/p1/friends");
    auto buddies = std::find(sent.begin(), sent.end(), "/management/profile/p1/buddies");
    // Both must be found before they are compared, because an end iterator would make the order
    // check below meaningless.
    ASSERT_NE(friends, sent.end());
    ASSERT_NE(buddies, sent.end());
    EXPECT_LT(friends, buddies) << "friends first, then buddies";

    t.s.stage->removeChild(panel.get());
    t.s.advance(FriendsOnline::kRefreshMillis * 2);
    t.s.settle();
    EXPECT_EQ(t.sentTo("/management/profile/p1/friends"), 0u);
    // The test still holds the panel after its removal, so the timer can be inspected. It must be
    // stopped and its count back at 0, although it ticked once above.
    EXPECT_FALSE(panel->getTimer().running());
    EXPECT_EQ(panel->getTimer().currentCount(), 0);
}

TEST(FriendsOnline, ARefreshThatFailsSaysSoOnceAndThePageStays)
{
    Panel t;
    t.friends(1, 5, { "f1" });
    auto panel = t.open();
    auto page = panel->getCurrentFriendsOnline();
    for (auto* path : { "friends", "onlineFriends", "buddies", "onlineBuddies" })
        t.s.admin.reply(std::string("/management/profile/p1/") + path, "Internal Server Error", 500);
    // Two refreshes with every scripted path failing give several failures, but only one alert may
    // be open afterwards.
    for (int tick = 0; tick < 2; ++tick) {
        t.s.advance(FriendsOnline::kRefreshMillis);
        ASSERT_TRUE(t.s.settle());
    }
    EXPECT_EQ(t.s.alerts.open(), std::vector<std::string> { "Sorry! / Your friends list could not be loaded. Please try again later. [OK]" });
    // The same page object, not an equal one: a failed refresh must not rebuild the page. The
    // total also keeps its 1 buddy and 5 friends.
    EXPECT_EQ(panel->getCurrentFriendsOnline(), page);
    EXPECT_EQ(Panel::text(*panel, "friendsTotal"), "You have 6 Friends");
}

TEST(FriendsOnline, ATileOpensTheFriendsProfileInPlaceOfTheLocalOne)
{
    Panel t;
    t.friends(0, 2, { "f1" });
    auto* strip = UserArea::current();
    ASSERT_NE(strip, nullptr);
    // Leaves p1's profile open but hidden in the strip, the state in which the friends panel is
    // reached from a profile.
    strip->popUpPro("p1");
    strip->setProfileVisible(false);
    int back = 0;
    auto panel = std::make_shared<FriendsOnline>("p1", [&] { ++back; return true; });
    t.s.stage->addChild(panel);
    auto tile = panel->getCurrentFriendsOnline()->getItems()[0];
    ASSERT_EQ(tile->getFriendId(), "f1");
    t.s.tap(*tile->getChildByName("viewProfile"));
    EXPECT_EQ(back, 1);
    ASSERT_NE(strip->getProfile(), nullptr);
    // The strip held p1 until the tap. It must now hold f1 and show it, so the hidden profile was
    // replaced and not just made visible again.
    EXPECT_EQ(strip->getProfile()->getPlayerId(), "f1");
    EXPECT_TRUE(strip->getProfile()->visible());

    // Close without a profile to go back to: the panel takes itself away.
    auto alone = t.open();
    // This panel was opened without a callback, unlike the one above, so closing has nothing to
    // call and must remove the panel from its parent.
    t.s.tap(*alone->getChildByName("closeBtn"));
    EXPECT_EQ(alone->parent(), nullptr);
}
