/*
 * Walks the client from login through the friends and world rankings to a player's profile and
 * back, waiting for each screen before the next tap. What is on show is asked for anew by
 * entries() and the board, tile and alert lambdas, because pages, dialogs and the board itself
 * come and go as the loop turns. The order matters: the permission tile is reached by paging
 * through the friends ranking, and the world tab is opened only after the permission has been
 * granted.
 */
#include "e2e/ClientUnderTest.h"
#include "e2e/LocalStack.h"
#include "e2e/Walk.h"

#include "app/Pelorax.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/home/UserArea.h"
#include "lobby/profile/userProfile.h"
#include "lobby/social/LeaderBoard.h"
#include "lobby/social/LeaderBoardMask.h"
#include "lobby/social/LeaderPos.h"
#include "platform/device/Dialog.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The entries of the shown leaderboard page.
std::vector<std::shared_ptr<pelorax::LeaderPos>> entries(pelorax::LeaderBoard* board)
{
    // Without a board or a current page the result is empty, so a wait can poll this while the
    // screen is still loading. Items that are not a LeaderPos are left out of the count.
    std::vector<std::shared_ptr<pelorax::LeaderPos>> out;
    if (board && board->getCurrentLeaderboard())
        for (auto& item : board->getCurrentLeaderboard()->getItems())
            if (auto entry = std::dynamic_pointer_cast<pelorax::LeaderPos>(item))
                out.push_back(entry);
    return out;
}

}

// The leaderboards from the lobby: the world ranking, one page on, a ranked player's full
// profile and back to the lobby.
TEST(Walk, Leaderboards)
{
    // Declared before the client so that it is destroyed after it: the servers outlive their
    // client.
    std::unique_ptr<e2e::LocalStack> servers;
    try {
        servers = std::make_unique<e2e::LocalStack>();
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    e2e::ClientUnderTest client(*servers, e2e::snapshotFolder("leaderboards"));

    ASSERT_TRUE(client.logInToLobby()) << client.report();

    ASSERT_TRUE(client.tap("leaderboardsBtn"));
    auto board = [&] {
        auto* lobby = client.document().getHomeScreen();
        return lobby ? lobby->getLeaderboard() : nullptr;
    };
    ASSERT_TRUE(client.waitFor("leaderboards", [&] { return board() && client.shown("worldTab"); })) << client.report();
    client.run(1);
    client.snapshot("friends");

    // The Friends ranking asks for the friends permission; granting it takes the tile away.
    auto tile = [&]() -> pelorax::LeaderBoardMask* {
        auto* page = board() ? board()->getCurrentLeaderboard().get() : nullptr;
        return page && page->hasPermissionTile() ? page : nullptr;
    };
    // The ranking comes after the login; the tile follows its last entry.
    ASSERT_TRUE(client.waitFor("friends-ranking", [&] { return !entries(board()).empty(); })) << client.report();
    // tile() looks at the current page only, so the walk pages on until it appears or the arrow no
    // longer takes taps. If the last page has no tile, the wait after the loop fails.
    while (!tile() && board()->getChildByName("rightArrow")->mouseEnabled()) {
        // Read before the tap, so that the wait has the old number to compare with: from page 0 it
        // waits for 1.
        int page = board()->getCurrentPage();
        ASSERT_TRUE(client.tap("rightArrow"));
        ASSERT_TRUE(client.waitFor("friends-next-page", [&] { return board()->getCurrentPage() == page + 1; })) << client.report();
        client.run(0.6);
    }
    ASSERT_TRUE(client.waitFor("permission-tile", [&] { return tile() != nullptr; })) << client.report();
    client.snapshot("permission-tile");
    ASSERT_TRUE(client.tap(e2e::childOf(tile()->getItems().back(), "viewProfile")));
    auto alert = [] {
        for (auto& dialog : platform::Dialog::openDialogs())
            if (dialog->title() == "Friends Permission")
                return dialog;
        // Typed rather than a plain nullptr, since both returns of the lambda must deduce the same
        // type.
        return std::shared_ptr<platform::Dialog>();
    };
    ASSERT_TRUE(client.waitFor("permission-alert", [&] { return alert() != nullptr; })) << client.report();
    alert()->press("OK");
    // tile() is null without a board too, so board() is checked as well; otherwise a closed board
    // would pass for a granted permission.
    ASSERT_TRUE(client.waitFor(
        "permission-granted", [&] { return board() && !tile(); }, 40))
        << client.report();
    client.run(1);
    client.snapshot("friends-granted");

    ASSERT_TRUE(client.tap("worldTab"));
    ASSERT_TRUE(client.waitFor("world", [&] { return entries(board()).size() == 4; })) << client.report();
    client.run(1);
    client.snapshot("world");

    ASSERT_TRUE(client.tap("rightArrow"));
    // Pages count from 0, so 1 is the second page.
    ASSERT_TRUE(client.waitFor("world-page-2", [&] { return board()->getCurrentPage() == 1 && board()->getChildByName("rightArrow")->mouseEnabled(); }))
        << client.report();
    client.run(1);
    client.snapshot("world-page-2");

    auto ranked = entries(board());
    ASSERT_FALSE(ranked.empty());
    // Copied out before the tap, which closes the board the entry belongs to.
    auto id = *ranked[0]->getPlayerId();
    ASSERT_TRUE(client.tap(e2e::childOf(ranked[0], "viewProfile")));
    auto* strip = client.document().getUserArea();
    ASSERT_TRUE(client.waitFor("profile", [&] { return strip->getProfile() && strip->getProfile()->getPlayerId() == id; }))
        << client.report();
    EXPECT_EQ(board(), nullptr) << "the leaderboards went with the tap";
    client.run(1);
    client.snapshot("profile");

    ASSERT_TRUE(client.tap(e2e::childOf(strip->getProfile()->self(), "closeProf")));
    ASSERT_TRUE(client.waitFor("lobby-again", [&] { return !strip->getProfile() && client.shown("playNow"); })) << client.report();
    client.snapshot("lobby-again");
}
