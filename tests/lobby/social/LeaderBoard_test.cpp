/*
 * Exercises the leaderboard opened from the lobby: its tabs, four-entry pages, sliding arrows, the
 * extra tile that asks for the friends permission, and the way from a row to a player's profile.
 * Rankings are mostly handed over as server events, so the board reads them as if a reply had
 * come; where failures or repeated requests matter, the scripted admin server answers instead.
 * Each tab keeps its own page, and a new ranking rebuilds the page shown. One test uses a full
 * login application with a local Graph host, because the permission has to be granted there.
 * Slides run on simulated time and must be waited out before the arrows take another tap.
 */
#include "support/LobbyStage.h"
#include "support/LoginApp.h"
#include "support/NetLoopWait.h"

#include "core/events/GameEvent.h"
#include "core/events/ProfileEvent.h"
#include "core/model/PlayerObject.h"
#include "core/server/FacebookUtils.h"
#include "core/server/Server.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/home/UserArea.h"
#include "lobby/profile/userProfile.h"
#include "lobby/social/LeaderBoard.h"
#include "lobby/social/LeaderBoardMask.h"
#include "lobby/social/LeaderPos.h"
#include "platform/device/Settings.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelorax;
using json = nlohmann::json;

namespace {

// Row i has the id prefix plus i, 1000 * i chips and rank i, counted from 1, so an entry's place
// can be told from its text: row 3 is w3, Player 3, 3000 chips.
json rows(int count, const std::string& prefix = "w")
{
    json out = json::array();
    for (int i = 1; i <= count; ++i) {
        json row = { { "id", prefix + std::to_string(i) }, { "name", "Player " + std::to_string(i) },
            { "chips", std::to_string(1000 * i) }, { "rank", i } };
        // Odd rows have a country and even ones an explicit null, so ordinary pages already mix
        // entries with and without a flag.
        if (i % 2)
            row["country"] = 59;
        else
            row["country"] = nullptr;
        out.push_back(row);
    }
    return out;
}

struct Board {
    Board()
    {
        // The overrides are set before the lobby is built, so that picture and Graph addresses
        // point to the local server from the first request on.
        auto& settings = platform::Settings::instance();
        settings.setOverride("graphHost", s.tableHttp.base());
        settings.setOverride("facebookImageRoot", s.tableHttp.base() + "/images/");
        s.lobby();
        s.doc->addUserArea();
        s.logIn("p1");
    }
    // Stands in for a server reply: the event carries the parsed rows and nothing goes over the
    // network. The reply name decides which ranking is replaced.
    void list(std::string_view reply, const json& data) { s.server().dispatchEvent(GameEvent(reply, data)); }
    // Opens the board through the lobby button, so the lobby holds it and getLeaderboard() can
    // tell whether it is still open.
    LeaderBoard& open()
    {
        s.tap(*s.lobby().getChildByName("leaderboardsBtn"));
        auto* board = s.lobby().getLeaderboard();
        EXPECT_NE(board, nullptr);
        return *board;
    }
    static platform::DisplayObject& child(LeaderBoard& b, const char* name) { return *b.getChildByName(name); }
    // A page can also hold the permission tile, which is not a LeaderPos. The cast leaves it out,
    // so this size can be one less than that of getItems().
    static std::vector<std::shared_ptr<LeaderPos>> entries(LeaderBoard& b)
    {
        std::vector<std::shared_ptr<LeaderPos>> out;
        for (auto& item : b.getCurrentLeaderboard()->getItems())
            if (auto e = std::dynamic_pointer_cast<LeaderPos>(item))
                out.push_back(e);
        return out;
    }
    // Counts ranking requests of all kinds since the log was last read, and empties the log.
    std::size_t rankingRequests()
    {
        auto sent = s.sentRequests();
        return std::size_t(std::count_if(sent.begin(), sent.end(), [](const std::string& r) {
            // The first letter is left out so that the path matches with a capital or a small L;
            // the second pattern covers the paths under /leaderboards/.
            return r.find("eaderBoard") != std::string::npos || r.find("/leaderboards/") != std::string::npos;
        }));
    }

    test::LobbyStage s;
};

}

TEST(LeaderBoard, TabsPagesAndAShortLastPageWithEntriesFromTheStore)
{
    Board t;
    t.list(GameEvent::RECEIVE_LEADERBOARD_GLOBAL, rows(50));
    t.list(GameEvent::RECEIVE_LEADERBOARD_COUNTRY, rows(5, "c"));
    t.s.settle();
    // Throws away what login and setup sent, so that the zero at the end speaks only of opening
    // the board and changing tabs.
    t.s.sentRequests();
    auto& board = t.open();
    EXPECT_FALSE(Board::child(board, "familyTab").visible());
    EXPECT_EQ(board.getTabSelected(), LeaderBoard::FRIEND_TAB);
    // The selected tab stands on its own frame and the others on frame 1, so a tab change has to
    // move both the old and the new tab.
    EXPECT_EQ(board.getChildByName<platform::MovieClip>("friendTab")->currentFrame(), LeaderBoard::kSelectedFrame);

    t.s.tap(Board::child(board, "worldTab"));
    EXPECT_EQ(board.getTabSelected(), LeaderBoard::WORLD_TAB);
    EXPECT_EQ(board.getChildByName<platform::MovieClip>("friendTab")->currentFrame(), 1);
    auto first = Board::entries(board);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0]->getChildByName<platform::TextField>("position")->text(), "#1");
    EXPECT_EQ(first[0]->getChildByName<platform::TextField>("userTotal")->text(), "$1K");
    EXPECT_EQ(first[2]->getChildByName<platform::TextField>("userName")->text(), "Player 3");
    EXPECT_EQ(first[3]->x(), 3 * 182.0);
    EXPECT_EQ(*first[0]->getPlayerId(), "w1");

    // Thirteen pages: the last holds rows 49 and 50.
    for (int i = 0; i < 12; ++i) {
        t.s.tap(Board::child(board, "rightArrow"));
        // The arrows are locked during a slide. Without this wait the next tap would be lost and
        // the loop would end before page 12.
        t.s.advance(500);
    }
    EXPECT_EQ(board.getCurrentPage(), 12);
    auto last = Board::entries(board);
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[1]->x(), 182.0);
    EXPECT_EQ(*last[1]->getPlayerId(), "w50");
    EXPECT_FALSE(Board::child(board, "rightArrow").mouseEnabled());
    EXPECT_EQ(Board::child(board, "rightArrow").alpha(), 0.5);

    // Each tab remembers its page; a Country update while World shows rebuilds World in place.
    t.s.tap(Board::child(board, "countryTab"));
    EXPECT_EQ(board.getCurrentPage(), 0);
    t.s.tap(Board::child(board, "worldTab"));
    EXPECT_EQ(board.getCurrentPage(), 12);
    auto shown = board.getCurrentLeaderboard();
    t.list(GameEvent::RECEIVE_LEADERBOARD_COUNTRY, rows(3, "c"));
    // World is rebuilt even though only Country changed, so the page object differs. Its 50 rows
    // are untouched, so page 12 still exists and stays selected.
    EXPECT_NE(board.getCurrentLeaderboard(), shown);
    EXPECT_EQ(board.getCurrentPage(), 12);
    EXPECT_EQ(board.getCurrentLeaderboard()->x(), 0);

    t.s.settle();
    EXPECT_EQ(t.rankingRequests(), 0u) << "neither opening nor a tab asks for a ranking";
}

TEST(LeaderBoard, ARankingThatFailedSaysSoWhenItsTabShowsAndIsAskedForAgain)
{
    Board t;
    t.s.admin.reply("/management/leaderboards/global", "Internal Server Error", 500);
    // The ranking fails while no board is open. The failure has to be remembered until its tab is
    // shown.
    t.s.server().updateGlobalLeaderboard();
    ASSERT_TRUE(t.s.settle());
    t.s.sentRequests();
    auto& board = t.open();
    // The board opens on Friends, so the failure of the global ranking must stay silent here.
    EXPECT_EQ(t.s.alerts.count(), 0u) << "the friends ranking did not fail";

    // The World tab: the alert, once, and the ranking again, which fails again.
    t.s.tap(Board::child(board, "worldTab"));
    EXPECT_EQ(t.s.alerts.open(), std::vector<std::string> { "Sorry! / The leaderboard could not be loaded. Please try again later. [OK]" });
    // Lets the repeated request fail too. The alert was already up before this call, and the
    // second failure must not add another.
    ASSERT_TRUE(t.s.settle());
    EXPECT_EQ(t.rankingRequests(), 1u);
    EXPECT_EQ(t.s.alerts.count(), 1u);
    t.s.alerts.press("Sorry!", "OK");

    // Back on it later the ranking is asked for once more, and this time it comes.
    t.s.admin.reply("/management/leaderboards/global", json { { "leaderboards", rows(6) } }.dump());
    // Leaving the tab and coming back is what triggers the new request; staying on World would not
    // ask again.
    t.s.tap(Board::child(board, "friendTab"));
    t.s.tap(Board::child(board, "worldTab"));
    ASSERT_TRUE(t.s.settle());
    EXPECT_EQ(t.rankingRequests(), 1u);
    EXPECT_EQ(Board::entries(board).size(), 4u);
    EXPECT_EQ(t.s.alerts.count(), 0u);
    // The ranking has arrived by now, so the same round trip between tabs must send nothing: only
    // a failed ranking is asked for again.
    t.s.tap(Board::child(board, "friendTab"));
    t.s.tap(Board::child(board, "worldTab"));
    EXPECT_EQ(t.rankingRequests(), 0u);
}

TEST(LeaderBoard, TheArrowsLockWhileAPageSlidesByItsOwnWidth)
{
    Board t;
    t.list(GameEvent::RECEIVE_LEADERBOARD_GLOBAL, rows(5));
    auto& board = t.open();
    t.s.tap(Board::child(board, "worldTab"));
    auto full = board.getCurrentLeaderboard();
    // Read before the slide, as the old page's target is its own width to the left, not that of
    // the page coming in.
    double fullWidth = full->width();
    t.s.tap(Board::child(board, "rightArrow"));
    // The current page is already the new one when the slide starts. Five rows leave it a single
    // entry, which makes it narrower than the full page and lets the test tell the two widths
    // apart.
    auto narrow = board.getCurrentLeaderboard();
    ASSERT_NE(narrow, full);
    EXPECT_EQ(narrow->getItems().size(), 1u);
    EXPECT_LT(narrow->width(), fullWidth);
    EXPECT_EQ(narrow->x(), narrow->width()) << "the new page starts its own width to the right";
    EXPECT_FALSE(Board::child(board, "leftArrow").mouseEnabled());
    EXPECT_FALSE(Board::child(board, "rightArrow").mouseEnabled());
    t.s.tap(Board::child(board, "leftArrow"));
    EXPECT_EQ(board.getCurrentPage(), 1) << "a tap during a slide does nothing";
    t.s.advance(500);
    EXPECT_EQ(full->parent(), nullptr);
    // A tolerance, because this end position comes out of the slide; the page coming in must land
    // on exactly 0.
    EXPECT_NEAR(full->x(), -fullWidth, 0.01);
    EXPECT_EQ(narrow->x(), 0);
    EXPECT_TRUE(Board::child(board, "leftArrow").mouseEnabled());
    EXPECT_EQ(Board::child(board, "leftArrow").alpha(), 1.0);

    // A store update during a slide puts the page at 0 and frees the arrows at once.
    t.s.tap(Board::child(board, "leftArrow"));
    t.s.advance(100);
    // Nine rows make three pages, so on page 0 the right arrow has somewhere to go and must be
    // enabled straight away, although the slide had 400 ms or so left by the test's own wait.
    t.list(GameEvent::RECEIVE_LEADERBOARD_GLOBAL, rows(9));
    EXPECT_EQ(board.getCurrentLeaderboard()->x(), 0);
    EXPECT_TRUE(Board::child(board, "rightArrow").mouseEnabled());
    t.s.advance(500);
    // Neither the page that was sliding out nor the one the update replaced may be left in the
    // area once the time of the old slide is over.
    EXPECT_EQ(board.getChildByName<platform::DisplayObjectContainer>("leaderBoardArea")->numChildren(), 1);
}

TEST(LeaderBoard, FriendsTabAsksForThePermissionAndEveryFriendsListChangeAsksForTheRanking)
{
    Board t;
    auto& board = t.open();
    // No permission: even an empty friends list shows the permission tile, and no page.
    auto& items = board.getCurrentLeaderboard()->getItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(board.getCurrentLeaderboard()->hasPermissionTile());
    EXPECT_FALSE(Board::child(board, "rightArrow").mouseEnabled());
    EXPECT_FALSE(Board::child(board, "leftArrow").mouseEnabled());
    // The tile has a button of the same name as an entry's, but here it leads to the permission
    // question and not to a profile. Cancel then leaves the permission missing, so the tile stays
    // for the steps below.
    t.s.tap(*std::dynamic_pointer_cast<platform::DisplayObjectContainer>(items[0])->getChildByName("viewProfile"));
    EXPECT_NE(t.s.alerts.find("Friends Permission"), nullptr);
    t.s.alerts.press("Friends Permission", "Cancel");

    t.list(GameEvent::RECEIVE_LEADERBOARD_FRIENDS, rows(1, "f"));
    // One entry and the tile share the page: the entry at 0 and the tile in the next place, 182.
    ASSERT_EQ(Board::entries(board).size(), 1u);
    EXPECT_EQ(board.getCurrentLeaderboard()->getItems()[1]->x(), 182.0) << "the tile follows the entries";
    // A full page keeps its four entries in sight.
    t.list(GameEvent::RECEIVE_LEADERBOARD_FRIENDS, rows(6, "f"));
    EXPECT_FALSE(board.getCurrentLeaderboard()->hasPermissionTile());
    EXPECT_EQ(board.getCurrentLeaderboard()->getItems().size(), 4u);
    t.s.tap(Board::child(board, "rightArrow"));
    t.s.advance(500);
    EXPECT_TRUE(board.getCurrentLeaderboard()->hasPermissionTile());
    // Six entries put four on page 0 and two on page 1; the tile takes the third place there, at
    // 364.
    EXPECT_EQ(board.getCurrentLeaderboard()->getItems()[2]->x(), 2 * 182.0);
    // Entries that fill their last page leave the tile a page of its own.
    t.list(GameEvent::RECEIVE_LEADERBOARD_FRIENDS, rows(4, "f"));
    // The board was on page 1 and stays there. Four entries fill page 0, so page 1 now exists for
    // the tile alone, in the first place.
    ASSERT_EQ(board.getCurrentLeaderboard()->getItems().size(), 1u);
    EXPECT_TRUE(board.getCurrentLeaderboard()->hasPermissionTile());
    EXPECT_EQ(board.getCurrentLeaderboard()->getItems()[0]->x(), 0.0);
    EXPECT_TRUE(Board::child(board, "leftArrow").mouseEnabled());
    EXPECT_FALSE(Board::child(board, "rightArrow").mouseEnabled());

    t.s.settle();
    // Empties the log, because the earlier steps may have asked for rankings of their own.
    t.s.sentRequests();
    // One request per change, with no dedupe: a refresh brings four.
    for (int i = 0; i < 4; ++i)
        t.s.player().updateFriends();
    t.s.settle();
    EXPECT_EQ(t.rankingRequests(), 4u);

    t.s.tap(Board::child(board, "closeBtn"));
    EXPECT_EQ(t.s.lobby().getLeaderboard(), nullptr);
    EXPECT_TRUE(t.s.lobby().visible());
    // A friends list change after closing must send no ranking request, so the closed board may no
    // longer listen to the player.
    t.s.player().updateFriends();
    t.s.settle();
    EXPECT_EQ(t.rankingRequests(), 0u);
}

// Signed in with Facebook (the wrapper answers from a local Graph host): once the friends
// permission is granted, the tile goes, and the page it held alone with it.
TEST(LeaderBoard, GrantingThePermissionTakesTheTileAndThePageItHeldAlong)
{
    LoginApp app;
    ASSERT_TRUE(app.h.settle());
    // Clicks the middle of the object's box in stage coordinates, so the click goes through the
    // normal hit path of the application.
    auto tap = [&](const platform::DisplayObject& o) {
        auto box = o.getBounds(nullptr);
        app.h.clickAt(box.x + box.width / 2, box.y + box.height / 2);
    };
    tap(*app.doc->getHomeScreen()->getChildByName("leaderboardsBtn"));
    auto* board = app.doc->getHomeScreen()->getLeaderboard();
    ASSERT_NE(board, nullptr);
    auto friends = [&] { app.h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_LEADERBOARD_FRIENDS, rows(4, "f"))); };
    // Four entries fill page 0 and push the tile to page 1, which is what gives the right arrow a
    // page to go to.
    friends();
    // The Friends page the arrow builds asks for the permission again, which is granted by then.
    app.graph.setReply("/v2.12/me/permissions", R"({"data":[{"permission":"user_friends","status":"granted"}]})");
    tap(*board->getChildByName("rightArrow"));
    app.h.advance(500);
    ASSERT_EQ(board->getCurrentPage(), 1);
    ASSERT_TRUE(board->getCurrentLeaderboard()->hasPermissionTile());
    // The answer travels through the event loop, so the test waits for the flag. The tile was
    // still there just before, as the page was built before the permission was known.
    ASSERT_TRUE(test::runUntil(app.h.loop, [&] { return app.doc->facebook->getFriendPermissionFlag(); }));
    // The new friends list brings a new ranking.
    friends();
    // Without the tile four entries need one page, so page 1 is gone and the board falls back to
    // page 0 with no page to the right.
    EXPECT_EQ(board->getCurrentPage(), 0);
    EXPECT_FALSE(board->getCurrentLeaderboard()->hasPermissionTile());
    EXPECT_EQ(board->getCurrentLeaderboard()->getItems().size(), 4u);
    EXPECT_FALSE(board->getChildByName("rightArrow")->mouseEnabled());
}

TEST(LeaderBoard, ARowOpensItsPlayersProfileThroughTheStripUnlessOneIsOpen)
{
    Board t;
    t.list(GameEvent::RECEIVE_LEADERBOARD_GLOBAL, rows(6));
    auto* strip = UserArea::current();
    ASSERT_NE(strip, nullptr);

    // The strip already holds a profile: nothing changes.
    strip->popUpPro("p1");
    strip->setProfileVisible(false);
    // The lobby has to be on view for its leaderboard button to be tapped after a profile was
    // opened.
    t.s.doc->setHomeScreenVisible(true);
    auto& board = t.open();
    t.s.tap(Board::child(board, "worldTab"));
    // Index 1 is the second row, so the profile expected later is w2.
    auto entry = Board::entries(board)[1];
    t.s.tap(*entry->getChildByName("viewProfile"));
    EXPECT_EQ(t.s.lobby().getLeaderboard(), &board);
    EXPECT_EQ(strip->getProfile()->getPlayerId(), "p1");
    // Frees the strip; from here the same entry, through its other button, may open a profile.
    strip->removePopUpPro();

    t.s.tap(*entry->getChildByName("viewProfileHS"));
    ASSERT_NE(strip->getProfile(), nullptr);
    EXPECT_EQ(strip->getProfile()->getPlayerId(), "w2");
    // A profile that does open closes the board and hides the lobby, while the refused tap above
    // left the board in place.
    EXPECT_EQ(t.s.lobby().getLeaderboard(), nullptr);
    EXPECT_FALSE(t.s.lobby().visible());
}

TEST(LeaderPos, AFlagOnlyForACountryThatIsThereAndNotNull)
{
    Board t;
    // The three cases side by side: a number, an explicit null and no country key at all. A read
    // that only checks for the key would take the null for a country.
    t.list(GameEvent::RECEIVE_LEADERBOARD_GLOBAL, json::array({ { { "id", "a" }, { "rank", 1 }, { "country", 59 } },
                                                      { { "id", "b" }, { "rank", 2 }, { "country", nullptr } },
                                                      { { "id", "c" }, { "rank", 3 } } }));
    auto& board = t.open();
    t.s.tap(Board::child(board, "worldTab"));
    t.s.settle();
    auto requests = t.s.tableHttp.requests();
    auto flags = std::count_if(requests.begin(), requests.end(), [](auto& r) { return r.path.find("/flags/") != std::string::npos; });
    // Only row a may ask for a picture, so one request in total; the path filter leaves out other
    // pictures from the same server.
    EXPECT_EQ(flags, 1);
    // The address is built on the image root set in the fixture, followed by flags/, the number
    // and .png.
    EXPECT_EQ(LeaderPos::flagUrl(59), t.s.tableHttp.base() + "/images/flags/59.png");
}
