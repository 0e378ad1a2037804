#include "RouletteScreen.h"

#include "roulette/RouletteGameUI.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace pelorax;

namespace {

using Places = std::map<std::string, double>;

Places places(test::RouletteScreen& r)
{
    Places out;
    for (auto* name : { "userArea", "btnLobby", "mcBetContainer", "mcWinContainer", "mcMicroscope", "btnClearBets", "btnRepeat", "btnSpin",
             "btnUndo", "mcControls", "mcField" })
        out[name] = r.child(name).x();
    return out;
}

Places freshAt(int width, double dpi)
{
    test::RouletteScreen r({ .width = width, .dpi = dpi });
    return places(r);
}

}

// On a small screen the edge controls stand the new margin out after a resize, as on a
// screen started at that size; on a larger one nothing moves.
TEST(RouletteResize, TheEdgeControlsFollowTheMarginOnASmallScreen)
{
    struct Case {
        int from, to;
        double dpi;
    };
    for (auto c : { Case { 1136, 960, 326 }, Case { 960, 1136, 326 }, Case { 1136, 960, 160 } }) {
        auto expected = freshAt(c.to, c.dpi);
        test::RouletteScreen r({ .width = c.from, .dpi = c.dpi });
        ASSERT_EQ(r.ui()->needZoooming(), c.dpi > 200);
        r.s.resizeScreen(c.to, 640);
        EXPECT_EQ(places(r), expected) << c.from << " to " << c.to << " at " << c.dpi;
    }
}
