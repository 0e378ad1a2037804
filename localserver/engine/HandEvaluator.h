#pragma once
#include "localserver/engine/HandValue.h"

#include <vector>

namespace localserver {

// Finds the best five-card hand among five to seven cards.
class HandEvaluator {
public:
    static HandValue evaluate(const std::vector<Card>& cards);
    // Exactly five cards.
    static HandValue evaluateFive(const std::array<Card, 5>& cards);
};

}
