/*
 * Checks that the bot's decisions stay within what the table offers and follow the worth of its
 * cards. The first test crosses offers, hands and random draws and holds each decision against the
 * offer it was made for. The second compares hand strengths directly, then fixes the draw so that
 * a decision depends on the cards and the bet.
 */
#include "localserver/engine/BotStrategy.h"

#include "localserver/dealer/TestCards.h"

#include <gtest/gtest.h>

#include <algorithm>

using localserver::BotStrategy;
using localserver::HoldemRound;
using test::cards;

TEST(BotStrategy, AlwaysPicksAnAllowedActionWithinTheBounds)
{
    const std::vector<HoldemRound::Allowed> offers = {
        { { "FOLD", "CALL", "RAISE", "ALLIN" }, 20, 40, 1000 },
        { { "FOLD", "CHECK", "RAISE", "ALLIN" }, 0, 20, 500 },
        { { "FOLD", "CALL", "RERAISE", "ALLIN" }, 300, 500, 500 },
        { { "FOLD", "CALL" }, 100, 100, 100 },
        { { "FOLD", "ALLIN" }, 900, 400, 400 },
        { { "FOLD", "CHECK" }, 0, 0, 0 },
    };
    const char* hands[][2] = { { "As Ad", "" }, { "7c 2h", "" }, { "Ks Qs", "Js Ts 2d" }, { "8c 3d", "Ah Kh 5s 9c" } };
    for (const auto& offer : offers)
        for (const auto& hand : hands)
            for (double r : { 0.0, 0.2, 0.5, 0.99 }) {
                // The last argument takes the place of a random source and yields r on each call:
                // 6 offers, 4 hands and 4 draws make 96 repeatable decisions.
                auto d = BotStrategy::decide(cards(hand[0]), cards(hand[1]), offer, 20, [r] { return r; });
                // RAISE also passes where the offer reads RERAISE, a wording that
                // HoldemRound::act() accepts too.
                bool offered = std::find(offer.actions.begin(), offer.actions.end(), d.action) != offer.actions.end()
                    || (d.action == "RAISE" && std::find(offer.actions.begin(), offer.actions.end(), "RERAISE") != offer.actions.end());
                EXPECT_TRUE(offered) << d.action << " for " << hand[0];
                if (d.action == "RAISE") {
                    EXPECT_GE(d.amount, offer.raiseMin);
                    EXPECT_LE(d.amount, offer.raiseMax);
                }
            }
}

TEST(BotStrategy, RatesStrongHandsAboveWeakOnes)
{
    EXPECT_GT(BotStrategy::strength(cards("As Ad"), {}), BotStrategy::strength(cards("7c 2h"), {}));
    // The board can turn the order round: 7c 2h becomes sevens full of twos here, while Ac Kh
    // pairs nothing.
    EXPECT_GT(BotStrategy::strength(cards("7c 2h"), cards("7d 7s 2c")), BotStrategy::strength(cards("Ac Kh"), cards("7d 9s 2c")));
    // A weak hand facing a big bet folds; a strong one does not.
    HoldemRound::Allowed bigBet { { "FOLD", "CALL", "RERAISE", "ALLIN" }, 400, 800, 1000 };
    auto never = [] { return 0.99; };
    EXPECT_EQ(BotStrategy::decide(cards("7c 2h"), {}, bigBet, 20, never).action, "FOLD");
    EXPECT_EQ(BotStrategy::decide(cards("As Ad"), {}, bigBet, 20, never).action, "CALL");
}
