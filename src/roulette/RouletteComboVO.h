#pragma once
#include <string>

namespace pelorax {

// One bet combination of a roulette level.
struct RouletteComboVO {
    RouletteComboVO() = default;
    RouletteComboVO(unsigned id_, unsigned pid_, std::string description_, std::string ids_)
        : ids(std::move(ids_))
        , description(std::move(description_))
        , pid(pid_)
        , id(id_)
    {
    }

    // The numbers the combo covers, in decimal, joined by "," (zero written as 37), in
    // the order of the betting field's cell name for that bet.
    std::string ids;
    std::string description;
    // The pay-table id; kept, not used.
    unsigned pid { 0 };
    // The key of the spin request's `bets` and of the spin reply's `played`.
    unsigned id { 0 };
};

}
