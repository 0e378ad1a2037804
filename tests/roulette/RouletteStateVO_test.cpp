#include "roulette/RouletteStateVO.h"

#include <gtest/gtest.h>

using namespace pelorax;

TEST(RouletteStateVOTest, StakesAddUpAndGoAtZero)
{
    RouletteStateVO state;
    state.incBet(17, 100);
    state.incBet(17, 500);
    state.incBet(41, ChipAmount("123456789012345678901234567890"));
    EXPECT_EQ(state.bets.size(), 2u);
    EXPECT_EQ(state.bets.at(17), 600);

    state.decBet(17, 100);
    EXPECT_EQ(state.bets.at(17), 500);
    state.decBet(17, 500);
    EXPECT_FALSE(state.bets.count(17));
    state.decBet(99, 100); // no stake there: nothing happens
    EXPECT_FALSE(state.bets.count(99));
    state.incBet(5, 0); // staking nothing leaves no entry
    EXPECT_FALSE(state.bets.count(5));

    // The request: the level id as a number, stakes as decimal texts, no key for a combo
    // whose stake went back to 0.
    state.incBet(0, 100); // a cell that matched no combo stakes under 0
    EXPECT_EQ(state.spinRequest(1).dump(), R"({"bets":{"0":"100","41":"123456789012345678901234567890"},"id":1})");

    state.bets.clear();
    EXPECT_EQ(state.spinRequest(7).dump(), R"({"bets":{},"id":7})");
}
