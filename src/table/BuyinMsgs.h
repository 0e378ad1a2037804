#pragma once
#include "core/model/ChipAmount.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

class SliderControl;

// The buy-in dialog: the player chooses how many of his chips to bring to the table on a
// slider notched in steps of the small blind, sees what his account keeps, and asks for
// the seat. Used through its two layouts, with and without a sit password.
class BuyinMsgs : public platform::MovieClip {
public:
    static constexpr std::uint32_t kBalanceColor = 0xFFFFFF;
    static constexpr std::uint32_t kOverdrawnColor = 0xE01E1F;
    static constexpr std::string_view kBalancePrefix = "Account balance (after buy in): $";

    ~BuyinMsgs() override;

    // The slider's highest notch: floor((max - min) / small blind) + 1, rounded toward
    // negative infinity. A small blind of 0 or less gives one notch, min to max.
    static std::int64_t countNotches(const ChipAmount& minBuyIn, const ChipAmount& maxBuyIn, const ChipAmount& smallBlind);
    // The amount of notch n: the maximum from numNotches on, the minimum at 0, else the
    // minimum plus n small blinds.
    ChipAmount getBuyInValue(std::int64_t n) const;
    std::int64_t numNotches() const { return m_numNotches; }
    const ChipAmount& buyInValue() const { return m_buyInValue; }
    int seatNumber() const { return m_seatNumber; }

    // Shows notch n: the amount, the balance after it and the limits.
    void update(std::int64_t notch);
    void onBuyIn();
    void closeThis();
    // The sit password sent with the request; empty without a password field.
    virtual std::string password() const { return {}; }
    SliderControl* slider() const { return m_handleVar.get(); }

protected:
    BuyinMsgs(std::string_view symbol, int seatNumber, ChipAmount minBuyIn, ChipAmount maxBuyIn, ChipAmount smallBlind);

private:
    void onAddedToStage();
    void onSlide(double value);

    int m_seatNumber;
    ChipAmount m_minBuyIn;
    ChipAmount m_maxBuyIn;
    ChipAmount m_smallBet;
    ChipAmount m_notchVal;
    std::int64_t m_numNotches { 10 };
    ChipAmount m_buyInValue;
    std::unique_ptr<SliderControl> m_handleVar;
    std::shared_ptr<platform::TextField> m_buyinVal;
    std::shared_ptr<platform::TextField> m_accBal;
    std::shared_ptr<platform::TextField> m_minBuyin;
    std::shared_ptr<platform::TextField> m_maxBuyin;
    int m_accBalSize { 12 };
    platform::Subscription m_tableDestroyed;
    std::vector<platform::Subscription> m_subscriptions;
};

}
