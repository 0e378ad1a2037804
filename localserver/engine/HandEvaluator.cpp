#include "localserver/engine/HandEvaluator.h"

#include <algorithm>
#include <stdexcept>

namespace localserver {

namespace {

const char* rankName(int rank, bool plural)
{
    static const char* singular[] = { "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Jack",
        "Queen", "King", "Ace" };
    static const char* plurals[] = { "Twos", "Threes", "Fours", "Fives", "Sixes", "Sevens", "Eights", "Nines", "Tens",
        "Jacks", "Queens", "Kings", "Aces" };
    int i = std::clamp(rank, 2, 14) - 2;
    return plural ? plurals[i] : singular[i];
}

}

std::string HandValue::describe() const
{
    auto one = [](int r) { return std::string(rankName(r, false)); };
    auto many = [](int r) { return std::string(rankName(r, true)); };
    switch (category) {
    case HighCard: return "High Card " + one(ranks[0]);
    case OnePair: return "a Pair of " + many(ranks[0]);
    case TwoPair: return "Two Pair, " + many(ranks[0]) + " and " + many(ranks[1]);
    case ThreeOfAKind: return "Three of a Kind, " + many(ranks[0]);
    case Straight: return "a Straight, " + one(ranks[0]) + " high";
    case Flush: return "a Flush, " + one(ranks[0]) + " high";
    case FullHouse: return "a Full House, " + many(ranks[0]) + " full of " + many(ranks[1]);
    case FourOfAKind: return "Four of a Kind, " + many(ranks[0]);
    case StraightFlush: return ranks[0] == 14 ? "a Royal Flush" : "a Straight Flush, " + one(ranks[0]) + " high";
    }
    return {};
}

HandValue HandEvaluator::evaluateFive(const std::array<Card, 5>& cards)
{
    HandValue v;
    v.best = cards;
    std::array<int, 15> count {};
    bool flush = true;
    for (const auto& c : cards) {
        ++count[static_cast<std::size_t>(c.rank)];
        if (c.suit != cards[0].suit)
            flush = false;
    }
    // Ranks ordered by how often they occur, then by rank: the tie-break order.
    std::vector<std::pair<int, int>> groups;
    for (int r = 14; r >= 2; --r)
        if (count[static_cast<std::size_t>(r)])
            groups.push_back({ count[static_cast<std::size_t>(r)], r });
    std::stable_sort(groups.begin(), groups.end(), [](auto a, auto b) { return a.first > b.first; });

    int straightHigh = 0;
    if (groups.size() == 5) {
        if (groups[0].second - groups[4].second == 4)
            straightHigh = groups[0].second;
        else if (groups[0].second == 14 && groups[1].second == 5)
            straightHigh = 5; // the wheel, ace low
    }

    std::size_t i = 0;
    for (const auto& g : groups)
        v.ranks[i++] = g.second;
    if (straightHigh) {
        v.category = flush ? HandValue::StraightFlush : HandValue::Straight;
        v.ranks = { straightHigh, 0, 0, 0, 0 };
    } else if (flush) {
        v.category = HandValue::Flush;
    } else if (groups[0].first == 4) {
        v.category = HandValue::FourOfAKind;
    } else if (groups[0].first == 3 && groups[1].first == 2) {
        v.category = HandValue::FullHouse;
    } else if (groups[0].first == 3) {
        v.category = HandValue::ThreeOfAKind;
    } else if (groups[0].first == 2 && groups[1].first == 2) {
        v.category = HandValue::TwoPair;
    } else if (groups[0].first == 2) {
        v.category = HandValue::OnePair;
    } else {
        v.category = HandValue::HighCard;
    }
    return v;
}

HandValue HandEvaluator::evaluate(const std::vector<Card>& cards)
{
    if (cards.size() < 5 || cards.size() > 7)
        throw std::invalid_argument("a hand is five to seven cards");
    const std::size_t n = cards.size();
    HandValue best;
    bool found = false;
    // Every choice of five: at most 21 for seven cards.
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b)
            for (std::size_t c = b + 1; c < n; ++c)
                for (std::size_t d = c + 1; d < n; ++d)
                    for (std::size_t e = d + 1; e < n; ++e) {
                        auto v = evaluateFive({ cards[a], cards[b], cards[c], cards[d], cards[e] });
                        if (!found || v > best) {
                            best = v;
                            found = true;
                        }
                    }
    return best;
}

}
