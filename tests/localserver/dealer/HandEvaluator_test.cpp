/*
 * Feeds hands written as text to the evaluator and checks the category, the wording, the ranking
 * and the five cards it keeps. The tables of cases print the hand with a failed check, so the row
 * can be found at once. The last test turns to single cards: how text is parsed and which names
 * and ids a card gives.
 */
#include "localserver/engine/HandEvaluator.h"

#include "localserver/dealer/TestCards.h"

#include <gtest/gtest.h>

using localserver::Card;
using localserver::HandEvaluator;
using localserver::HandValue;

using test::cards;

namespace {

HandValue value(const std::string& text) { return HandEvaluator::evaluate(cards(text)); }

}

TEST(HandEvaluator, NamesTheBestFiveOfSeven)
{
    struct Case {
        const char* hand;
        HandValue::Category category;
        const char* text;
    };
    // Several rows hold more than one combination, and the best must win. In "As 2d 3h 4c 5s Kd
    // Kh" the straight beats the pair of kings, and the ace counts low, hence "Five high". In the
    // flush row the aces are not hearts, so the flush is king high.
    const Case cases[] = {
        { "As Kd 9h 7c 4s 3d 2h", HandValue::HighCard, "High Card Ace" },
        { "Ks Kd 9h 7c 4s 3d 2h", HandValue::OnePair, "a Pair of Kings" },
        { "Ks Kd 5h 5c 9s 9d 2h", HandValue::TwoPair, "Two Pair, Kings and Nines" },
        { "7s 7d 7h Kc 4s 3d 2h", HandValue::ThreeOfAKind, "Three of a Kind, Sevens" },
        { "As 2d 3h 4c 5s Kd Kh", HandValue::Straight, "a Straight, Five high" },
        { "Ts Jd Qh Kc As 2d 2h", HandValue::Straight, "a Straight, Ace high" },
        { "2h 9h Jh 4h Kh As Ad", HandValue::Flush, "a Flush, King high" },
        { "Ks Kd Kh 5c 5s 9d 9h", HandValue::FullHouse, "a Full House, Kings full of Nines" },
        { "6s 6d 6h 6c As Kd 2h", HandValue::FourOfAKind, "Four of a Kind, Sixes" },
        { "5d 6d 7d 8d 9d Td 2h", HandValue::StraightFlush, "a Straight Flush, Ten high" },
        { "Ah Kh Qh Jh Th 9h 9d", HandValue::StraightFlush, "a Royal Flush" },
    };
    for (const auto& c : cases) {
        auto v = value(c.hand);
        EXPECT_EQ(v.category, c.category) << c.hand;
        EXPECT_EQ(v.describe(), c.text) << c.hand;
    }
}

TEST(HandEvaluator, OrdersHandsAndBreaksTies)
{
    struct Case {
        const char* better;
        const char* worse;
    };
    const Case cases[] = {
        { "2s 3d 4h 5c 6s", "As 2d 3h 4c 5s" },             // a six-high straight beats the wheel
        { "As Ad Kh 9c 4s", "As Ad Qh Jc Ts" },             // the kicker decides between equal pairs
        { "Ks Kd 2h 2c 3s", "Qs Qd Jh Jc As" },             // the higher top pair of two pairs
        { "Ks Kd 5h 5c As", "Ks Kd 5h 5c Qs" },             // the fifth card of two pair
        { "2h 4h 6h 8h Th", "9s Td Jh Qc Ks" },             // a flush beats a straight
        { "3s 3d 3h 2c 2s", "Ah Kh Qh Jh 9h" },             // a full house beats a flush
        { "Ah Kh Qh Jh 9h", "Ad Kd Qd Jd 8d" },             // flushes compare card by card
        { "As 3d 3h 3c 2s 2d 9h", "Ks Kd Kh Qc Js 4d 9h" }, // of seven cards: threes full beat three kings
    };
    for (const auto& c : cases) {
        // The order is checked from both sides, so that > and < cannot disagree unnoticed.
        EXPECT_GT(value(c.better), value(c.worse)) << c.better << " vs " << c.worse;
        EXPECT_LT(value(c.worse), value(c.better));
    }
    // Equal hands of other suits tie: the two cards left out do not count.
    EXPECT_EQ(value("As Kd Qh Jc 9s 2d 3h"), value("Ad Ks Qc Jh 9d 4s 5c"));
}

TEST(HandEvaluator, KeepsTheFiveCardsOfTheHand)
{
    // Three kings and two pairs in seven cards: the higher pair completes the full house, so the
    // nines stay and the fives drop out.
    auto v = value("Ks Kd Kh 5c 5s 9d 9h");
    int kings = 0, nines = 0;
    for (const auto& c : v.best) {
        kings += c.rank == 13;
        nines += c.rank == 9;
    }
    EXPECT_EQ(kings, 3);
    EXPECT_EQ(nines, 2);
}

TEST(HandEvaluator, RefusesTooFewOrTooManyCards)
{
    // Four and eight cards are one short and one over; the tests above evaluate five and seven.
    EXPECT_THROW(HandEvaluator::evaluate(cards("As Kd Qh Jc")), std::invalid_argument);
    EXPECT_THROW(HandEvaluator::evaluate(cards("As Kd Qh Jc 9s 2d 3h 4c")), std::invalid_argument);
}

TEST(Card, WireNamesAndBoardIds)
{
    auto c = *Card::parse("Ah");
    EXPECT_EQ(c.valueName(), "ACE");
    EXPECT_EQ(c.suitName(), "HEART");
    // The id of an ace starts with a small a, that of a queen with a capital Q, and a ten takes
    // two digits.
    EXPECT_EQ(c.id(), "aH");
    EXPECT_EQ(Card::parse("Tc")->id(), "10C");
    EXPECT_EQ(Card::parse("2d")->valueName(), "TWO");
    EXPECT_EQ(Card::parse("Qs")->id(), "QS");
    // parse() gives an empty optional for an unknown rank or suit, so the dereferences above rely
    // on valid text.
    EXPECT_FALSE(Card::parse("1s"));
    EXPECT_FALSE(Card::parse("Ax"));
}
