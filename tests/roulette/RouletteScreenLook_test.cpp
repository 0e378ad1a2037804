/*
 * Plays one roulette round at each of three screen set-ups, checks that the listed controls lie
 * within the screen and saves a snapshot when idle, staked, spinning and showing the result.
 * ScreenLook joins the game screen to a window on the same stage, so a snapshot shows whatever
 * state the test has just driven it to.
 */
#include "RouletteScreen.h"

#include "platform/render/Window.h"
#include "roulette/Controls.h"
#include "roulette/RouletteGameUI.h"
#include "support/RenderHeadless.h"
#include "support/SnapshotPath.h"

#include <gtest/gtest.h>

using namespace pelorax;

namespace {

// The roulette as a screen of this size and density shows it, drawn headless.
struct ScreenLook {
    // Members are built in declaration order, so keeping this one first switches to headless
    // rendering before the stage and the window exist.
    struct NoDisplay {
        NoDisplay() { test::renderWithoutDisplay(); }
    };
    ScreenLook(int width, double dpi)
        : r({ width, 640, dpi })
        , window(r.s.stage, platform::Window::Options { width, 640, true, "roulette", 0x0B5D3B })
    {
    }
    void save(const std::string& name)
    {
        auto path = test::snapshotPath(name);
        EXPECT_TRUE(window.saveSnapshot(path)) << path;
        std::printf("snapshot: %s\n", path.c_str());
    }
    NoDisplay noDisplay;
    test::RouletteScreen r;
    platform::Window window;
};

}

TEST(RouletteScreenLook, StakingSpinningAndTheResultAtBothWidthsAndOnASmallScreen)
{
    struct Case {
        int width;
        double dpi;
        const char* name;
    };
    // The last two cases share a width and differ in density, so a difference between their
    // pictures comes from the small-screen layout.
    for (auto c : { Case { 960, 160, "960" }, Case { 1136, 160, "1136" }, Case { 1136, 326, "small" } }) {
        ScreenLook look(c.width, c.dpi);
        auto& r = look.r;
        ASSERT_TRUE(r.ui());
        auto visible = r.s.stage->visibleBounds();
        // Every control lies on the screen.
        for (auto* name : { "btnLobby", "userCredits", "buyChipsBtn", "mcBetContainer", "mcWinContainer", "mcControls", "btnUndo",
                 "btnClearBets", "btnSpin", "mcMonitor" }) {
            auto box = r.child(name).getBounds(nullptr);
            EXPECT_GE(box.x, visible.x) << name << " " << c.name;
            EXPECT_LE(box.right(), visible.right()) << name << " " << c.name;
            EXPECT_GE(box.y, 0) << name;
            EXPECT_LE(box.bottom(), 640) << name;
        }
        look.save("roulette-" + std::string(c.name) + "-idle");
        r.chooseChip(2);
        r.s.advance(1000);
        r.tapCell("combo17");
        r.tapCell("combo1_2_3_4_5_6_7_8_9_10_11_12");
        r.chooseChip(0);
        r.tapCell("combo20_23");
        r.s.advance(600);
        look.save("roulette-" + std::string(c.name) + "-staked");
        // The reply is worked out from the three stakes above, so it is scripted after them and
        // before the tap that requests it.
        r.scriptSpin(17);
        r.tap("btnSpin");
        r.s.settle();
        r.s.advance(3000);
        look.save("roulette-" + std::string(c.name) + "-spinning");
        // Steps up to 720 frames until the animator has something queued or running, so the result
        // picture is timed from there and not from the tap.
        for (int i = 0; i < 24 * 30 && r.ui()->animator().list().empty() && !r.ui()->animator().animation(); ++i)
            r.s.frames(1);
        r.s.advance(1300);
        look.save("roulette-" + std::string(c.name) + "-result");
        EXPECT_TRUE(r.finishRound());
    }
}
