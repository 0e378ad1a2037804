#pragma once
#include "core/model/ChipAmount.h"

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
    int country { 0 };
    bool online { false };
};

}
