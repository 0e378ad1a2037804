/*
 * Checks how a stack settles the pictures it is given, trims them to ten, labels its amount and
 * gives them up again. Pictures are children of the layer beside the stack, not of the stack, so
 * their positions are in the layer's coordinates and each test reads them directly. A test hands
 * pictures over, calls stackChips and moves the headless clock by hand, since nothing travels
 * until time is advanced.
 */
#include "core/ui/UIHelpers.h"
#include "platform/library/Library.h"
#include "support/HeadlessStage.h"
#include "table/chips/ChipStack.h"

#include <gtest/gtest.h>

using namespace pelorax;

namespace {

struct ChipStackTest : ::testing::Test {
    test::HeadlessStage time;
    std::shared_ptr<platform::Sprite> layer = std::make_shared<platform::Sprite>();
    std::shared_ptr<ChipStack> stack = std::make_shared<ChipStack>();

    void SetUp() override
    {
        time.stage->addChild(layer);
        layer->addChild(stack);
        stack->setPosition(100, 200);
    }
    // Each picture joins the layer before the stack receives it, and starts off the column at x
    // 130 + i, y 220, so reaching x 100 proves that it was moved. The returned list keeps the
    // pictures alive for checks after the stack has dropped them.
    std::vector<platform::DisplayObjectPtr> give(int n)
    {
        std::vector<platform::DisplayObjectPtr> pictures;
        for (int i = 0; i < n; ++i) {
            auto chip = platform::Library::instance().create("ChipType");
            chip->setPosition(130 + i, 220);
            layer->addChild(chip);
            stack->giveChip(chip);
            pictures.push_back(chip);
        }
        return pictures;
    }
};

}

TEST_F(ChipStackTest, FourPicturesSettleIntoAColumnOneAfterAnother)
{
    auto pictures = give(4);
    int finished = 0;
    stack->stackChips([&] { ++finished; });
    // Picture i arrives after 0.3 * (i + 1) / 4 s: 0.075, 0.15, 0.225, 0.3.
    std::vector<int> arrivedAt(4, -1);
    for (int f = 1; f <= 12; ++f) {
        time.frames(1);
        for (std::size_t i = 0; i < 4; ++i)
            if (arrivedAt[i] < 0 && pictures[i]->y() == 200 - 3.0 * static_cast<double>(i))
                arrivedAt[i] = f;
    }
    // At 30 frames a second 0.075 s is 2.25 frames, so picture 0 is first seen in place on frame
    // 3. Likewise 4.5 frames gives 5 and 6.75 gives 7, while 0.3 s is seen on frame 10.
    EXPECT_EQ(arrivedAt, std::vector<int>({ 3, 5, 7, 10 }));
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(pictures[i]->x(), 100);
    EXPECT_EQ(finished, 1);
}

TEST_F(ChipStackTest, ThirteenPicturesKeepATenHighColumnAndTheRestFadeAway)
{
    auto pictures = give(13);
    int finished = 0;
    stack->stackChips([&] { ++finished; });
    // The list is cut to ten inside the call, before any time passes; the three surplus pictures
    // are still on the layer, fading.
    EXPECT_EQ(stack->chipStack().size(), 10u);
    time.advance(150);
    EXPECT_EQ(finished, 0);
    EXPECT_GT(pictures[12]->alpha(), 0);
    time.advance(100); // 0.3 * 10 / 13 is about 0.23 s
    EXPECT_EQ(finished, 1);
    EXPECT_DOUBLE_EQ(pictures[9]->y(), 200 - 27);
    // Index 9 is the top of the column, 9 * 3 = 27 up. The surplus pictures all end at 33 up,
    // above that top, and then leave the display.
    for (std::size_t i = 10; i < 13; ++i) {
        EXPECT_EQ(pictures[i]->parent(), nullptr);
        EXPECT_DOUBLE_EQ(pictures[i]->y(), 200 - 33);
    }
    // More time must not run the callback again.
    time.advance(200);
    EXPECT_EQ(finished, 1);
    // The stack itself plus its ten pictures; the three that faded are gone from the layer.
    EXPECT_EQ(layer->numChildren(), 1 + 10);
}

TEST_F(ChipStackTest, EmptyStacksFinishAtOnceAndAnAmountOfZeroClearsThePictures)
{
    int finished = 0;
    // With no pictures there is nothing to wait for, so the callback runs before stackChips
    // returns.
    stack->stackChips([&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(stack->takeChips().empty());

    auto pictures = give(3);
    stack->setChipCount(1500);
    EXPECT_EQ(stack->getChildByName<platform::TextField>("chipVal")->text(), "$1.5K");
    EXPECT_EQ(stack->chipStack().size(), 3u);
    // The label goes through the real form, which reads as the amount's own form.
    ChipAmount huge = ChipAmount(571295) * boost::multiprecision::pow(ChipAmount(10), 20);
    // The amount is 57.1295 * 10^24, which rounds to the 57.13 expected below.
    stack->setChipCount(huge);
    EXPECT_EQ(stack->getChildByName<platform::TextField>("chipVal")->text(), UIHelpers::numberToDollarString(huge));
    EXPECT_EQ(UIHelpers::numberToDollarString(huge), "$57.13SP");
    stack->setChipCount(0);
    EXPECT_EQ(stack->getChildByName<platform::TextField>("chipVal")->text(), "$0");
    EXPECT_TRUE(stack->chipStack().empty());
    // An amount of zero takes the pictures off the display as well as out of the list, unlike
    // takeChips below.
    for (auto& p : pictures)
        EXPECT_EQ(p->parent(), nullptr);

    auto kept = give(2);
    auto taken = stack->takeChips();
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_TRUE(stack->chipStack().empty());
    EXPECT_EQ(kept[0]->parent(), layer.get()); // taken pictures stay on the display
}
