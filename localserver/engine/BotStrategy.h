#pragma once
#include "localserver/engine/Card.h"
#include "localserver/engine/HoldemRound.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace localserver {

// A simple player for the empty seats: it rates its hand (the hole cards alone before the
// flop, the best hand made with the board after it), checks when it may, calls what is
// cheap or fits its hand, raises the minimum now and then with a strong hand, and folds
// the rest. It always picks one of the allowed actions.
class BotStrategy {
public:
    struct Decision {
        std::string action;
        std::int64_t amount { 0 };
    };

    static Decision decide(const std::vector<Card>& hole, const std::vector<Card>& board, const HoldemRound::Allowed& allowed,
        std::int64_t bigBlind, const std::function<double()>& random);
    // The hand's strength, 0 (hopeless) to 1 (the nuts, roughly).
    static double strength(const std::vector<Card>& hole, const std::vector<Card>& board);
};

}
