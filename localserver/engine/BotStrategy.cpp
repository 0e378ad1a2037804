/*
 * Picks a bot's move from a hand strength between 0 and 1, the actions on offer and one random
 * number. The strength comes from the two hole cards alone until three board cards are out, then
 * from the evaluated hand.
 */
#include "localserver/engine/BotStrategy.h"

#include "localserver/engine/HandEvaluator.h"

#include <algorithm>

namespace localserver {

double BotStrategy::strength(const std::vector<Card>& hole, const std::vector<Card>& board)
{
    if (hole.size() != 2)
        return 0.0;
    if (board.size() < 3) {
        const int hi = std::max(hole[0].rank, hole[1].rank);
        const int lo = std::min(hole[0].rank, hole[1].rank);
        double s = (hi + lo - 4) / 48.0; // 0 for 2-2 ignoring the pair, 1 for A-A
        // Replaces the sum above: a pair of rank 6 gets 0.71, just over the 0.7 that decide wants
        // for a raise, and rank 5 gets 0.68.
        if (hi == lo)
            s = 0.5 + hi / 28.0;
        if (hole[0].suit == hole[1].suit)
            s += 0.05;
        if (hi - lo == 1)
            s += 0.03;
        return std::clamp(s, 0.0, 1.0);
    }
    auto cards = hole;
    cards.insert(cards.end(), board.begin(), board.end());
    const auto v = HandEvaluator::evaluate(cards);
    // Indexed by hand category, so the order must match HandValue's.
    static const double base[] = { 0.1, 0.4, 0.6, 0.72, 0.8, 0.85, 0.9, 0.96, 0.99 };
    double s = base[v.category];
    // High ranks count only in the lowest categories: a pair of rank 10 gives 0.4 + 0.10 = 0.5.
    if (v.category <= HandValue::OnePair)
        s += v.ranks[0] / 100.0;
    return std::clamp(s, 0.0, 1.0);
}

BotStrategy::Decision BotStrategy::decide(const std::vector<Card>& hole, const std::vector<Card>& board,
    const HoldemRound::Allowed& allowed, std::int64_t bigBlind, const std::function<double()>& random)
{
    auto offered = [&](const char* name) {
        return std::find(allowed.actions.begin(), allowed.actions.end(), name) != allowed.actions.end();
    };
    auto roll = [&] { return random ? random() : 0.5; };
    const double s = strength(hole, board);
    const bool canRaise = offered("RAISE") || offered("RERAISE");
    // One roll serves both the raise and the loose call below. Without a random source it is 0.5,
    // which allows neither.
    const double r = roll();

    if (canRaise && s > 0.7 && r < 0.35) {
        // No room between the smallest and largest raise, so the bot goes all in.
        if (allowed.raiseMin >= allowed.raiseMax)
            return { "ALLIN", 0 };
        return { "RAISE", allowed.raiseMin };
    }
    if (offered("CHECK"))
        return { "CHECK", 0 };
    const bool cheap = allowed.toCall <= bigBlind;
    if (offered("CALL") && (s > 0.35 || cheap || r < 0.1))
        return { "CALL", 0 };
    // Short of chips for the call: only a good hand goes all in.
    if (!offered("CALL") && offered("ALLIN") && (s > 0.6 || (cheap && s > 0.3)))
        return { "ALLIN", 0 };
    return { "FOLD", 0 };
}

}
