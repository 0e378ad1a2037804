#pragma once
#include "table/BuyinMsgs.h"

namespace pelorax {

// The buy-in dialog of a table without a sit password.
class BuyinMsgsBasic : public BuyinMsgs {
public:
    BuyinMsgsBasic(int seatNumber, ChipAmount minBuyIn, ChipAmount maxBuyIn, ChipAmount smallBlind)
        : BuyinMsgs("BuyinMsgsBasic", seatNumber, std::move(minBuyIn), std::move(maxBuyIn), std::move(smallBlind))
    {
    }
};

}
