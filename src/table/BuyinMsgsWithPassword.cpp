/*
 * Turns the symbol's passwordTxt child into a masked input field and hands its current text to the
 * dialog through password(), which gives an empty string when the symbol has no such field.
 */
#include "table/BuyinMsgsWithPassword.h"

namespace pelorax {

BuyinMsgsWithPassword::BuyinMsgsWithPassword(int seatNumber, ChipAmount minBuyIn, ChipAmount maxBuyIn, ChipAmount smallBlind)
    : BuyinMsgs("BuyinMsgsWithPassword", seatNumber, std::move(minBuyIn), std::move(maxBuyIn), std::move(smallBlind))
{
    m_passwordTxt = getChildByName<platform::TextField>("passwordTxt");
    if (m_passwordTxt) {
        m_passwordTxt->setType(platform::TextField::Type::Input);
        m_passwordTxt->setDisplayAsPassword(true);
    }
}

std::string BuyinMsgsWithPassword::password() const { return m_passwordTxt ? m_passwordTxt->text() : std::string(); }

}
