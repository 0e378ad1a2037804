/*
 * Keeps the stakes per combo and writes them out as a spin request. totalBet and win are not
 * touched here, so the caller keeps them in step with the stakes.
 */
#include "roulette/RouletteStateVO.h"

namespace pelorax {

void RouletteStateVO::incBet(unsigned comboId, const ChipAmount& amount)
{
    // Indexing creates a missing entry, so adding 0 to a new combo would leave an empty stake
    // behind without the erase below.
    auto& stake = bets[comboId];
    stake += amount;
    if (stake == 0)
        bets.erase(comboId);
}

void RouletteStateVO::decBet(unsigned comboId, const ChipAmount& amount)
{
    auto it = bets.find(comboId);
    if (it == bets.end())
        return;
    it->second -= amount;
    if (it->second == 0)
        bets.erase(it);
}

nlohmann::json RouletteStateVO::spinRequest(unsigned levelId) const
{
    auto stakes = nlohmann::json::object();
    for (const auto& [comboId, stake] : bets)
        if (stake > 0)
            stakes[std::to_string(comboId)] = toDecimalString(stake);
    return { { "id", levelId }, { "bets", std::move(stakes) } };
}

}
