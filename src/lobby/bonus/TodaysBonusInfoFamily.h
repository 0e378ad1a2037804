#pragma once
#include "lobby/bonus/TodaysBonusInfo.h"

namespace pelorax {

// The info area of the family panel: the same streak marks on the family art.
class TodaysBonusInfoFamily : public TodaysBonusInfo {
public:
    TodaysBonusInfoFamily()
        : TodaysBonusInfo("TodaysBonusInfoFamily")
    {
    }
};

}
