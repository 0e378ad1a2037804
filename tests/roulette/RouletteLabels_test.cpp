#include "RouletteScreen.h"

#include "platform/display/TextField.h"
#include "platform/render/SoftwareCanvas.h"
#include "roulette/Controls.h"
#include "roulette/Roulette37Field.h"
#include "roulette/RouletteGameUI.h"
#include "roulette/RouletteHistory.h"
#include "support/RenderHeadless.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace pelorax;

namespace {

struct Drawn {
    Drawn(platform::Stage& stage)
        : box(platform::Letterbox::fit(960, 640))
        , canvas(960, 640)
    {
        canvas.renderer().drawStage(stage, box, 0x0B5D3B);
        image = canvas.pixels();
    }
    // How many pixels of a stage rectangle pass the test.
    int count(platform::Rectangle r, const std::function<bool(std::uint32_t)>& test) const
    {
        int n = 0;
        for (int y = int(r.y); y < int(r.bottom()); ++y)
            for (int x = int(r.x); x < int(r.right()); ++x) {
                auto p = box.view.apply({ double(x), double(y) });
                n += test(image.rgb(int(p.x), int(p.y)));
            }
        return n;
    }
    platform::Letterbox box;
    platform::SoftwareCanvas canvas;
    platform::PixelImage image;
};

bool near(std::uint32_t a, std::uint32_t b, int tolerance = 60)
{
    auto d = [&](int shift) { return std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)); };
    return d(16) + d(8) + d(0) <= tolerance;
}

bool pale(std::uint32_t c) { return near(c, RouletteHistory::kZeroSlotColour, 30); }

// Where a text field's glyphs stand, in stage units.
platform::Rectangle inked(const platform::TextField& t)
{
    double avail = t.boxWidth() - 2 * platform::TextField::kGutter;
    double x = platform::TextField::kGutter;
    if (t.defaultTextFormat().align == platform::TextFormat::Align::Center)
        x += (avail - t.textWidth()) / 2;
    auto from = t.localToGlobal({ x, platform::TextField::kGutter });
    auto to = t.localToGlobal({ x + t.textWidth(), platform::TextField::kGutter + t.textHeight() });
    return { from.x, from.y, to.x - from.x, to.y - from.y };
}

bool overlap(const platform::Rectangle& a, const platform::Rectangle& b)
{
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

}

struct RouletteLabels : ::testing::Test {
    RouletteLabels() { test::renderWithoutDisplay(); }
};

// Under the pointer and pressed, each chip button shows "$" and its value, readable on the
// chip's face: the label is drawn over the face, not hidden under a disc of its own colour.
TEST_F(RouletteLabels, ChipButtonsShowTheirValueWhenHoveredAndPressed)
{
    test::RouletteScreen r;
    ASSERT_TRUE(r.ui());
    for (auto* look : { "overState", "downState" }) {
        for (auto& button : r.controls().buttons())
            for (auto* state : { "upState", "overState", "downState" })
                button->getChildByName(state)->setVisible(state == std::string(look));
        Drawn drawn(*r.s.stage);
        for (std::size_t i = 0; i < Controls::kButtons; ++i) {
            auto& button = *r.controls().btnBet(i);
            auto& label = dynamic_cast<platform::TextField&>(*button.getChildByName<platform::DisplayObjectContainer>(look)->getChildByName("label"));
            ASSERT_FALSE(label.text().empty());
            EXPECT_EQ(label.text().front(), '$');
            auto centre = button.localToGlobal({ 0, 0 });
            // Within the inner ring, the label's ink is some of what shows, not all of it.
            platform::Rectangle inner { centre.x - 11, centre.y - 6, 22, 12 };
            int ink = drawn.count(inner, [&](std::uint32_t c) { return near(c, label.textColor()); });
            int all = int(inner.width * inner.height);
            EXPECT_GT(ink, all / 12) << label.text() << " in " << look << " of chip " << i;
            EXPECT_LT(ink, all * 2 / 3) << label.text() << " in " << look << " of chip " << i;
        }
    }
}

// The board of the last numbers shows them on the dark board; only a zero stands on a
// pale slot of its own, where its green reads.
TEST_F(RouletteLabels, TheLastNumbersStandClearAndZeroOnAPaleSlot)
{
    test::RouletteScreen r;
    auto& board = dynamic_cast<RouletteHistory&>(r.child("mcMonitor"));
    board.setNumber(17);
    board.setNumber(37);
    board.setNumber(32);
    Drawn drawn(*r.s.stage);
    auto slot = [&](std::size_t i) { return board.txtDisplays()[i]->getBounds(nullptr); };
    // The middle of a slot, between the red numbers on the left and the black on the right.
    auto middle = [&](std::size_t i) {
        auto box = slot(i);
        return platform::Rectangle { box.x + box.width / 2 - 10, box.y, 20, box.height };
    };
    for (std::size_t i : { 0u, 2u, 5u })
        EXPECT_EQ(drawn.count(middle(i), pale), 0) << "a pale bar over slot " << i + 1;
    auto zero = slot(1);
    EXPECT_GT(drawn.count(zero, pale), int(zero.width * zero.height / 2));
    EXPECT_GT(drawn.count(zero, [](std::uint32_t c) { return near(c, RouletteHistory::kZeroColour); }), 10);
}

// A stake on a dozen leaves the dozen's caption in sight.
TEST_F(RouletteLabels, AStakeOnADozenLeavesItsCaptionInSight)
{
    test::RouletteScreen r;
    r.chooseChip(2);
    auto& field = r.field();
    for (auto* dozen : { "combo1_2_3_4_5_6_7_8_9_10_11_12", "combo13_14_15_16_17_18_19_20_21_22_23_24",
             "combo25_26_27_28_29_30_31_32_33_34_35_36" }) {
        r.tapCell(dozen);
        r.s.advance(600);
        auto cell = field.getChildByName(dozen)->getBounds(nullptr);
        auto stack = field.getStack(dozen)->getBounds(nullptr);
        int captions = 0;
        std::function<void(const platform::DisplayObjectContainer&)> walk = [&](const platform::DisplayObjectContainer& c) {
            for (auto& child : c.children()) {
                if (auto t = std::dynamic_pointer_cast<platform::TextField>(child)) {
                    auto ink = inked(*t);
                    if (!t->text().empty() && overlap(ink, cell)) {
                        ++captions;
                        EXPECT_FALSE(overlap(ink, stack)) << "the chips cover " << t->text() << " of " << dozen;
                    }
                } else if (auto inner = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child)) {
                    walk(*inner);
                }
            }
        };
        walk(*field.getChildByName<platform::DisplayObjectContainer>("art"));
        EXPECT_GT(captions, 0) << dozen;
    }
}

// The warnings stand whole in their bubble.
TEST_F(RouletteLabels, WarningsFitTheirBubble)
{
    test::RouletteScreen r;
    auto& text = dynamic_cast<platform::TextField&>(*dynamic_cast<platform::DisplayObjectContainer&>(r.child("mcWarning")).getChildByName("txtText"));
    for (auto warning : { RouletteGameUI::kBalanceWarning, RouletteGameUI::kSpinFailedWarning }) {
        r.ui()->showWarning(warning);
        EXPECT_EQ(text.numLines(), 2) << warning;
        EXPECT_LE(text.textHeight(), text.boxHeight() - 2 * platform::TextField::kGutter) << warning;
        EXPECT_LE(text.textWidth(), text.boxWidth() - 2 * platform::TextField::kGutter) << warning;
    }
}
