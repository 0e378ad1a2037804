/*
 * Draws whole packs from a deck fed with predictable numbers and checks that cards neither repeat
 * nor go missing. The same seed must give the same order and another seed a different one; a
 * stacked deck must deal its listed cards first and still hold the other 50.
 */
#include "localserver/engine/Deck.h"

#include <gtest/gtest.h>

#include <set>

using localserver::Card;
using localserver::Deck;

TEST(Deck, DealsEachCardOnceInAnOrderTheSourceDecides)
{
    auto draws = [](double seed) {
        double x = seed;
        Deck deck([&x] {
            // Keeps just the fraction, so the source stays in [0, 1): 0.1 gives 0.5, and 0.5 gives
            // 1.98, cut to 0.98.
            x = x * 3.7 + 0.13;
            x -= static_cast<int>(x);
            return x;
        });
        std::vector<Card> out;
        while (deck.remaining())
            out.push_back(deck.draw());
        return out;
    };
    auto a = draws(0.1);
    auto b = draws(0.1);
    auto c = draws(0.6);
    ASSERT_EQ(a.size(), 52u);
    std::set<std::pair<int, int>> distinct;
    for (const auto& card : a)
        distinct.insert({ card.rank, card.suit });
    EXPECT_EQ(distinct.size(), 52u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Draws at the very edge of [0, 1) stay inside the pack.
    Deck edge([] { return 0.9999999999; });
    EXPECT_EQ(edge.remaining(), 52u);
}

TEST(Deck, AStackedDeckDealsItsTopCardsFirstThenTheRest)
{
    auto deck = Deck::stacked({ *Card::parse("As"), *Card::parse("2d") });
    EXPECT_EQ(deck.draw(), *Card::parse("As"));
    EXPECT_EQ(deck.draw(), *Card::parse("2d"));
    EXPECT_EQ(deck.remaining(), 50u);
    std::set<std::pair<int, int>> rest;
    while (deck.remaining()) {
        auto c = deck.draw();
        rest.insert({ c.rank, c.suit });
    }
    EXPECT_EQ(rest.size(), 50u);
    EXPECT_FALSE(rest.count({ 14, 0 }));
    // An empty deck throws instead of starting over.
    EXPECT_THROW(deck.draw(), std::logic_error);
}
