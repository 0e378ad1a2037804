#pragma once
#include "localserver/engine/Card.h"

#include <array>
#include <compare>
#include <string>

namespace localserver {

// The worth of a poker hand: its category, then the ranks that break ties within it, most
// significant first (a full house of kings over fives is {13, 5, 0, 0, 0}). Comparing two
// values compares the hands. `best` holds the five cards that make it.
struct HandValue {
    enum Category { HighCard = 0, OnePair, TwoPair, ThreeOfAKind, Straight, Flush, FullHouse, FourOfAKind, StraightFlush };

    Category category { HighCard };
    std::array<int, 5> ranks {};
    std::array<Card, 5> best {};

    std::strong_ordering operator<=>(const HandValue& o) const
    {
        if (auto c = category <=> o.category; c != 0)
            return c;
        return ranks <=> o.ranks;
    }
    bool operator==(const HandValue& o) const { return category == o.category && ranks == o.ranks; }

    // The hand in words for the winners' line: "a Full House, Kings full of Fives".
    std::string describe() const;
};

}
