#pragma once
#include "core/model/ChipAmount.h"

#include <map>
#include <string>

namespace pelorax {

// One spin reply as read.
struct SpinDataVO {
    // The winning number: 1 to 36, or 37 for zero.
    unsigned lucky { 0 };
    double k { 0 };
    unsigned occupation { 0 };
    ChipAmount stake { 0 };
    // The round's winnings; 0 means the round was lost.
    ChipAmount win { 0 };
    // By combo id in decimal, as the reply keys it: 0 for a lost combo, else the stake
    // plus its winnings.
    std::map<std::string, ChipAmount> played;
};

}
