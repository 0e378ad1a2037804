/*
 * Checks the close-up of the winning number: the texts of its three sectors and the frame label
 * that gives their colours. Each test prepares it with the colour lists and the wheel order, from
 * which the neighbours are taken.
 */
#include "roulette/RouletteMiniDisplay.h"

#include "platform/display/TextField.h"
#include "roulette/RouletteLevelVO.h"

#include <gtest/gtest.h>

using namespace pelorax;

namespace {

struct CloseUpTest : ::testing::Test {
    std::shared_ptr<RouletteMiniDisplay> closeUp = std::make_shared<RouletteMiniDisplay>();

    CloseUpTest()
    {
        closeUp->prepare(RouletteLevelVO::getReds(), RouletteLevelVO::getBlacks(), RouletteLevelVO::getOrderedCells());
    }
    std::string sector(int i) const
    {
        auto holder = closeUp->getChildByName<platform::DisplayObjectContainer>("mcSector" + std::to_string(i));
        return holder->getChildByName<platform::TextField>("txtNumber")->text();
    }
};

}

TEST_F(CloseUpTest, TheWinnerStandsBetweenItsNeighboursOverTheirColours)
{
    struct Case {
        unsigned number;
        // The label has one letter per sector, in the order next, shown, before. For 37 these are
        // 26 black, 0 green and 32 red, hence "bgr".
        const char *next, *shown, *before, *label;
    };
    const Case cases[] = {
        { 37, "26", "0", "32", "bgr" },
        { 8, "30", "8", "23", "rbr" },  // the first of the order takes the last before it
        { 23, "8", "23", "10", "brb" }, // the last takes the first after it
        { 1, "33", "1", "20", "brb" },
        { 32, "0", "32", "15", "grb" },
        { 26, "3", "26", "0", "rbg" },
    };
    // One close-up serves all the cases, so each must also overwrite what the previous one left.
    for (auto& c : cases) {
        ASSERT_TRUE(closeUp->setNumber(c.number)) << c.number;
        EXPECT_EQ(sector(1), c.next) << c.number;
        EXPECT_EQ(sector(2), c.shown) << c.number;
        EXPECT_EQ(sector(3), c.before) << c.number;
        EXPECT_EQ(closeUp->currentLabel(), c.label) << c.number;
    }
}

TEST_F(CloseUpTest, ANumberOffTheWheelIsRefusedAndLeavesTheCloseUpAsItWas)
{
    ASSERT_TRUE(closeUp->setNumber(17));
    // 0 is refused because zero is coded as 37, and 38 lies just past the end of the range.
    for (unsigned number : { 0u, 38u, 99u }) {
        EXPECT_FALSE(closeUp->setNumber(number)) << number;
        EXPECT_EQ(sector(2), "17");
        EXPECT_EQ(closeUp->currentLabel(), "rbr");
    }
    // Before prepare there is no order to look in.
    EXPECT_FALSE(std::make_shared<RouletteMiniDisplay>()->setNumber(17));
}
