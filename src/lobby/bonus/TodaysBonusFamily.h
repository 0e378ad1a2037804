#pragma once
#include "lobby/bonus/TodaysBonus.h"

namespace pelorax {

// The panel for a day with a family bonus: the plain panel's parts and `familyBonus`.
class TodaysBonusFamily : public TodaysBonus {
public:
    TodaysBonusFamily()
        : TodaysBonus("TodaysBonusFamily")
    {
    }
};

}
