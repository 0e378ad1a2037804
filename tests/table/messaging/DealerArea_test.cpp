#include "support/TableApp.h"

#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "table/messaging/DealerArea.h"

#include <gtest/gtest.h>

using namespace pelorax;
using nlohmann::json;
using test::TableApp;

namespace {

// The table screen's dealer log; Anna sits in seat 1 and Ben in seat 2, Cleo's profile
// is known but she is not seated.
struct DealerLogTest : ::testing::Test {
    TableApp app;
    DealerArea* log { nullptr };

    void SetUp() override
    {
        app.setLocal("me", "5000");
        app.profile("pa", "Anna");
        app.profile("pb", "Ben");
        app.profile("pc", "Cleo");
        app.join();
        log = app.screen()->getChildByName<DealerArea>("dealerArea").get();
        ASSERT_TRUE(log);
        app.announce({ { 1, "pa", "1000" }, { 2, "pb", "1000" } });
    }
    platform::TextField& field() { return *log->getChildByName<platform::TextField>("outputText"); }
    // The newest line.
    std::string top() { return field().text().substr(0, field().text().find('\n')); }
    void action(int seat, const char* what, const char* total = "0")
    {
        app.fire(HouseEvent::PLAYER_ACTION, { { "seatNumber", seat }, { "action", what }, { "betTotal", total } });
    }
    void hand() { app.newRound({ { 1, "pa", "1000" }, { 2, "pb", "1000" } }); }
};

}

TEST_F(DealerLogTest, EachActionHasItsLine)
{
    hand();
    EXPECT_EQ(top(), "New game round");
    struct Case {
        int seat;
        const char *action, *total, *line;
    };
    Case cases[] = {
        { 1, "FOLD", "0", "Anna folded" },
        { 2, "CHECK", "0", "Ben checked" },
        { 1, "CALL", "40", "Anna called" },
        { 1, "ALLIN", "1200", "Anna went all in with $1.2K!" },
        { 4, "RAISE", "400", "Seat 4 raised to $400" },
        { 2, "RERAISE", "900", "Ben raised to $900" },
    };
    for (auto& c : cases) {
        action(c.seat, c.action, c.total);
        EXPECT_EQ(top(), c.line);
    }
    auto before = field().text();
    action(1, "SHOUT");
    EXPECT_EQ(field().text(), before);
}

TEST_F(DealerLogTest, PotLinesNameOneOrSeveralWinnersLastPotOnTop)
{
    app.sitDown(3, "pc", "1000");
    app.newRound({ { 1, "pa", "1000" }, { 2, "pb", "1000" }, { 3, "pc", "1000" } });
    app.fire(HouseEvent::GAMEROUND_WINNERS, { { "pots", {
        { { "winners", { 1 } }, { "value", "500" }, { "winningText", "with a pair of kings" } },
        { { "winners", json::array() }, { "value", "100" } },
        { { "winners", { 1, 2, 3 } }, { "value", "1000" }, { "winningText", "with a straight" } },
        { { "winners", { 2, 7 } }, { "value", "250" } },
    } } });
    auto text = field().text();
    EXPECT_EQ(text.substr(0, text.find("\nNew game round")),
        "Ben and Seat 7 win pot 4 and $250 each\n"
        "Anna, Ben and Cleo win pot 3 and $1K each with a straight\n"
        "Anna wins pot 1 and $500 with a pair of kings");
}

TEST_F(DealerLogTest, NamesComeFromTheSeatingOfTheHandInPlay)
{
    hand();
    // Ben leaves and Cleo takes his seat during the hand: the hand's lines keep Ben.
    app.standUp("pb", 2);
    EXPECT_EQ(top(), "Ben stood up");
    app.sitDown(2, "pc", "800");
    EXPECT_EQ(top(), "A new player sat down in seat 2");
    action(2, "FOLD");
    EXPECT_EQ(top(), "Ben folded");
    hand();
    action(2, "CHECK");
    EXPECT_EQ(top(), "Cleo checked");
    // A seat the log never saw occupied.
    app.standUp("px", 5);
    EXPECT_EQ(top(), "Seat 5 stood up");

    // After the announce of a hand in progress, the hand's own seating names the players.
    json ids = json::array({ nullptr, "pa", "", "pb", "", "", "", "", "", "" });
    json inGame = json::array({ nullptr, "pc", "", "pb", "", "", "", "", "", "" });
    app.fire(HouseEvent::TABLE_RECEIVED, { { "gameTable", { { "players", ids }, { "gameRound", { { "inGamePlayers", inGame } } } } } });
    action(1, "CALL");
    EXPECT_EQ(top(), "Cleo called");
    hand();
    action(1, "CALL");
    EXPECT_EQ(top(), "Anna called");
    // A player whose profile is not loaded is named by his seat.
    app.sitDown(6, "unknown", "100");
    hand();
    action(6, "FOLD");
    EXPECT_EQ(top(), "Seat 6 folded");
}

TEST_F(DealerLogTest, KeepsTheNewestHundredDisplayedLinesAndShowsTheScrollBarWhenNeeded)
{
    auto panel = std::make_shared<DealerArea>();
    app.stage->addChild(panel);
    auto& out = *panel->getChildByName<platform::TextField>("outputText");
    for (int i = 1; i < 50 && out.maxScrollV() < 2; ++i)
        panel->appendLog("line " + std::to_string(i));
    ASSERT_EQ(out.maxScrollV(), 2);
    EXPECT_FALSE(panel->scrollBarShown()); // one line outside the field
    panel->appendLog("one more");
    EXPECT_TRUE(panel->scrollBarShown());

    for (int i = 1; i <= 150; ++i)
        panel->appendLog("line " + std::to_string(i));
    EXPECT_EQ(out.numLines(), 100);
    EXPECT_EQ(out.getLineText(0), "line 150");
    EXPECT_EQ(out.getLineText(99), "line 51");

    // Dragging the thumb to the bottom of its track scrolls to the oldest lines.
    auto thumb = panel->getChildByName("scroller");
    auto track = panel->getChildByName("scrollTrack")->getBounds(nullptr);
    auto box = thumb->getBounds(nullptr);
    app.stage->pointerDown(box.x + box.width / 2, box.y + box.height / 2);
    EXPECT_EQ(thumb->asMovieClip()->currentFrame(), 3);
    app.stage->pointerMove(box.x + box.width / 2, track.y + track.height + 50);
    EXPECT_EQ(out.scrollV(), out.maxScrollV());
    EXPECT_NEAR(thumb->getBounds(nullptr).y + thumb->getBounds(nullptr).height, track.y + track.height, 0.5);
    app.stage->pointerUp(box.x + box.width / 2, track.y + track.height + 50);
    EXPECT_EQ(thumb->asMovieClip()->currentFrame(), 1);

    // One line that wraps past the limit by itself keeps its first hundred displayed lines.
    std::string words;
    for (int i = 0; i < 3000; ++i)
        words += "word" + std::to_string(i) + " ";
    panel->appendLog(words);
    EXPECT_EQ(out.numLines(), 100);
    EXPECT_EQ(out.text().rfind("word0 ", 0), 0u);
    panel->appendLog("after");
    EXPECT_LE(out.numLines(), 100);
    EXPECT_EQ(out.getLineText(0), "after");
}
