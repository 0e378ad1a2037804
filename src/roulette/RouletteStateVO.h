#pragma once
#include "core/model/ChipAmount.h"

#include <nlohmann/json.hpp>

#include <map>

namespace pelorax {

// The round on the table: the stake on each combo, their sum and the winnings shown.
// Every entry of `bets` is above 0, so a spin request never carries a zero stake.
// Clearing the round is `bets.clear()` and `totalBet = 0`.
class RouletteStateVO {
public:
    // Adds the amount to the combo's stake, starting from 0; an entry that comes to 0 goes.
    void incBet(unsigned comboId, const ChipAmount& amount);
    // Takes the amount off an existing stake; the entry goes when it comes to 0. A combo
    // without a stake is left alone.
    void decBet(unsigned comboId, const ChipAmount& amount);

    // The body of a spin on that level: {"id": levelId, "bets": {"<combo id>": "<stake>"}},
    // the level id a JSON number, every stake a decimal text above 0.
    nlohmann::json spinRequest(unsigned levelId) const;

    std::map<unsigned, ChipAmount> bets;
    ChipAmount totalBet { 0 };
    ChipAmount win { 0 };
};

}
