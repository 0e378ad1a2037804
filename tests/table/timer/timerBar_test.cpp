#include "support/TableApp.h"
#include "support/TableSoundLog.h"

#include "table/actions/InPlayButtons.h"
#include "table/timerBar.h"

#include <gtest/gtest.h>

using namespace pelorax;
using nlohmann::json;
using test::TableApp;

namespace {

// Seats 1 and 4 in a hand, the local player in seat 4; a display update every millisecond
// so that the steps end close to their nominal times.
struct TimerTest : ::testing::Test {
    TableApp app;
    test::TableSoundLog sounds;
    double now { 0 };

    void SetUp() override
    {
        app.setLocal("me", "5000");
        app.join();
        app.loop.setFrameRate(1000);
        app.sitDown(1, "p1", "1000");
        app.sitDown(4, "me", "1000");
        app.newRound({ { 1, "p1", "1000" }, { 4, "me", "1000" } });
    }
    std::shared_ptr<timerBar> bar(int seat)
    {
        return app.seat(seat).getChildByName<platform::MovieClip>("states")->getChildByName<timerBar>("timerBar");
    }
    void waiting(int seat) { app.fire(HouseEvent::PLAYER_WAITING, { { "seatNumber", seat } }); }
    // Moves the clock to `ms` after the start of the test's turn.
    void at(double ms)
    {
        app.advance(ms - now);
        now = ms;
    }
    double maskX(int seat) { return bar(seat)->getChildByName("timerMask")->x(); }
};

}

TEST_F(TimerTest, TheLocalSeatsBarRunsItsPhasesAndStartsTheCountdown)
{
    waiting(4);
    ASSERT_TRUE(bar(4));
    EXPECT_FALSE(bar(1));
    EXPECT_TRUE(bar(4)->colorTint().isIdentity());
    EXPECT_NEAR(maskX(4), timerBar::kMaskStart, 1e-9);

    at(4900); // the hold: drawn colours, the mask a little under half way
    EXPECT_TRUE(bar(4)->colorTint().isIdentity());
    EXPECT_NEAR(maskX(4), -201.05 - 113.35 * 0.49, 0.5);
    at(5625); // half way through the tint
    EXPECT_NEAR(bar(4)->colorTint().redOffset, 100, 10);
    EXPECT_NEAR(bar(4)->colorTint().greenMultiplier, 0.5, 0.05);
    EXPECT_EQ(bar(4)->getChildByName("timeBar")->colorTransform().redOffset, bar(4)->colorTint().redOffset);
    at(6240);
    EXPECT_GT(bar(4)->colorTint().redOffset, 195);
    EXPECT_EQ(bar(4)->colorTint().greenOffset, 0);
    at(6300); // the first flash jumped to white and fades to red
    EXPECT_GT(bar(4)->colorTint().greenOffset, 100);
    EXPECT_EQ(bar(4)->colorTint().greenMultiplier, 0);

    at(7000);
    EXPECT_EQ(sounds.count("countdown"), 0);
    at(7030);
    EXPECT_EQ(sounds.count("countdown"), 1);

    at(8800); // steadily red from here on
    auto red = bar(4)->colorTint();
    EXPECT_EQ(bar(4)->stepsBegun(), timerBar::colourSteps().size());
    EXPECT_EQ(red.redOffset, 200);
    EXPECT_EQ(red.greenOffset, 0);
    EXPECT_EQ(red.blueOffset, 0);
    at(9900);
    EXPECT_EQ(bar(4)->colorTint().redOffset, 200);
    EXPECT_GT(maskX(4), timerBar::kMaskEnd);
    at(10050);
    EXPECT_NEAR(maskX(4), timerBar::kMaskEnd, 1e-9);
    at(11000); // nothing more happens until the seat's state changes
    EXPECT_NEAR(maskX(4), timerBar::kMaskEnd, 1e-9);
    EXPECT_EQ(sounds.count("countdown"), 1);
}

TEST_F(TimerTest, AnotherSeatsBarLooksTheSameWithoutASound)
{
    waiting(1);
    ASSERT_TRUE(bar(1));
    EXPECT_FALSE(bar(4));
    at(8800);
    EXPECT_EQ(bar(1)->colorTint().redOffset, 200);
    EXPECT_EQ(bar(1)->stepsBegun(), timerBar::colourSteps().size());
    EXPECT_EQ(sounds.count("countdown"), 0);
}

TEST_F(TimerTest, ASecondNoticeKeepsTheRunningBarAndALeftStateStopsIt)
{
    waiting(4);
    auto first = bar(4);
    at(3000);
    double x = maskX(4);
    waiting(4);
    EXPECT_EQ(bar(4), first);
    EXPECT_NEAR(maskX(4), x, 1e-9);

    // The action is reported before the countdown: the bar goes and no sound follows.
    app.fire(HouseEvent::PLAYER_ACTION, { { "seatNumber", 4 }, { "action", "CALL" }, { "bet", "20" } });
    EXPECT_FALSE(bar(4));
    first.reset();
    at(9000);
    EXPECT_EQ(sounds.count("countdown"), 0);

    // The next betting round starts a fresh bar from the beginning.
    app.fire(HouseEvent::BETTINGROUND_NEW, json::object());
    waiting(4);
    ASSERT_TRUE(bar(4));
    EXPECT_NEAR(maskX(4), timerBar::kMaskStart, 1e-9);
    EXPECT_TRUE(bar(4)->colorTint().isIdentity());
}

TEST_F(TimerTest, ADecisionSentAfterTheCountdownStartedStopsIt)
{
    auto actionBar = app.screen()->getChildByName<InPlayButtons>("inPlayBtns");
    actionBar->hooks().sendAction = [](std::string_view, const ChipAmount&) {};
    app.fire(HouseEvent::PLAYER_WAITING, { { "seatNumber", 4 }, { "actions", { "FOLD", "CHECK" } } });
    at(8000);
    ASSERT_EQ(sounds.count("countdown"), 1);
    app.clickOn(actionBar->getChildByName("ytBtn0"));
    EXPECT_EQ(sounds.stopped, (std::vector<std::string> { "countdown" }));
}
