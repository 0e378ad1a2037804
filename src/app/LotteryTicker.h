#pragma once
#include "platform/events/Subscription.h"
#include "platform/time/Timer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace pelorax {

class HomeScreen;
class Pelorax;

// The hourly lottery: the countdown to the next draw, shown on the lobby as minutes and
// seconds, and its claim button once it reaches zero. It outlives the lobby, so that a
// lobby built at a return from a table shows the countdown that ran on meanwhile.
class LotteryTicker {
public:
    explicit LotteryTicker(Pelorax& document);
    ~LotteryTicker();
    LotteryTicker(const LotteryTicker&) = delete;
    LotteryTicker& operator=(const LotteryTicker&) = delete;

    // A new lobby: its claim button (the wide or narrow one it chose) opens the hourly
    // bonus pop-up.
    void attach(HomeScreen& lobby);
    // The lobby was shown: the first time the ticker is made and follows the draw times;
    // every later time the lobby shows the countdown at once.
    void lotteryStep();

private:
    void onLotteryUpdate(const nlohmann::json& drawTime);
    void onLotteryTick();
    void refreshLottery();
    void onLotteryPressed();
    void onLotteryClaim(const nlohmann::json& data);

    Pelorax& m_document;
    std::unique_ptr<platform::Timer> m_lotteryTimer;
    std::int32_t m_lotteryRemaining { 0 };
    bool m_lotteryClaimed { true };
    // Until the first draw time the lobby keeps its empty digits.
    bool m_lotteryKnown { false };
    platform::Subscription m_lotteryButton;
    std::vector<platform::Subscription> m_subscriptions;
};

}
