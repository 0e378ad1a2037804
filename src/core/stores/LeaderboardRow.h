#pragma once
#include "core/model/ChipAmount.h"

#include <optional>
#include <string>

namespace pelorax {

// One row of a leaderboard as the reply gives it. `online` is false when parsed; the
// lobby sets it from the online-state replies of that player.
struct LeaderboardRow {
    std::string id;
    std::string fbId;
    ChipAmount chips { 0 };
    std::string name;
    std::string rank;
    // The country code; none when the reply has no country or a null one.
    std::optional<int> country;
    bool online { false };
};

}
