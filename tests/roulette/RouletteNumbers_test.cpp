#include "roulette/RouletteLevelVO.h"
#include "roulette/RouletteNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace pelorax;

namespace {

std::size_t positionOf(const RouletteNumbers::Order& order, unsigned n)
{
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), n) - order.begin());
}

// The order started at another number.
RouletteNumbers::Order rotatedTo(const RouletteNumbers::Order& order, unsigned first)
{
    auto out = order;
    std::rotate(out.begin(), out.begin() + static_cast<long>(positionOf(order, first)), out.end());
    return out;
}

}

TEST(RouletteNumbersTest, TheThreeOrdersAreOneWheelStartedApart)
{
    std::set<unsigned> all(RouletteNumbers::levelOrder.begin(), RouletteNumbers::levelOrder.end());
    EXPECT_EQ(all.size(), 37u);
    EXPECT_EQ(*all.begin(), 1u);
    EXPECT_EQ(*all.rbegin(), 37u);

    EXPECT_EQ(RouletteNumbers::levelOrder.front(), 8u);
    EXPECT_EQ(RouletteNumbers::wheelOrder.front(), 15u);
    EXPECT_EQ(RouletteNumbers::racetrackOrder.front(), 36u);
    EXPECT_EQ(rotatedTo(RouletteNumbers::levelOrder, 15), RouletteNumbers::wheelOrder);
    EXPECT_EQ(rotatedTo(RouletteNumbers::levelOrder, 36), RouletteNumbers::racetrackOrder);
    EXPECT_EQ(&RouletteLevelVO::getOrderedCells(), &RouletteNumbers::levelOrder);

    // Where each start matters: pocket offsets count from 15, and the level's list ends
    // where the close-up wraps (8 has 23 before it).
    EXPECT_EQ(4 * positionOf(RouletteNumbers::wheelOrder, 37), 8u);
    EXPECT_EQ(4 * positionOf(RouletteNumbers::wheelOrder, 19), 144u);
    EXPECT_EQ(4 * positionOf(RouletteNumbers::wheelOrder, 12), 24u);
    EXPECT_EQ(RouletteNumbers::levelOrder.back(), 23u);

    // Red and black split 1 to 36; zero is neither.
    std::set<unsigned> colours(RouletteNumbers::reds.begin(), RouletteNumbers::reds.end());
    colours.insert(RouletteNumbers::blacks.begin(), RouletteNumbers::blacks.end());
    EXPECT_EQ(colours.size(), 36u);
    EXPECT_FALSE(colours.count(37));
    // On the wheel the colours alternate, with zero between 32 (red) and 26 (black).
    auto isRed = [](unsigned n) { return std::find(RouletteNumbers::reds.begin(), RouletteNumbers::reds.end(), n) != RouletteNumbers::reds.end(); };
    auto& wheel = RouletteNumbers::wheelOrder;
    for (std::size_t i = 0; i < wheel.size(); ++i) {
        auto a = wheel[i], b = wheel[(i + 1) % wheel.size()];
        if (a != 37 && b != 37) {
            EXPECT_NE(isRed(a), isRed(b)) << a << " beside " << b;
        }
    }
}
