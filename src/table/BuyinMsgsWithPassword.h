#pragma once
#include "table/BuyinMsgs.h"

namespace pelorax {

// The buy-in dialog of a table that asks for a sit password: the password is typed into
// a masked field and travels only in the seat request.
class BuyinMsgsWithPassword : public BuyinMsgs {
public:
    BuyinMsgsWithPassword(int seatNumber, ChipAmount minBuyIn, ChipAmount maxBuyIn, ChipAmount smallBlind);

    std::string password() const override;

private:
    std::shared_ptr<platform::TextField> m_passwordTxt;
};

}
