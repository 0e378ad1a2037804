#pragma once
#include "platform/display/MovieClip.h"

#include <vector>

namespace pelorax {

// The hourly bonus: OK closes it and resets the loyalty timer; Share posts the game's
// link to Facebook, closes it, and claims the chips when the share dialog ends.
class HourlyBonusShareMsgs : public platform::MovieClip {
public:
    HourlyBonusShareMsgs();

    void onOK();
    void onShare();
    // Runs when the share dialog ends, after the pop-up has gone; its flag is not read.
    static void shareCallback(bool shared);

private:
    void close();

    std::vector<platform::Subscription> m_subscriptions;
};

}
