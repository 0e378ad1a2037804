#pragma once
#include "core/ui/MessagePopUp.h"
#include "platform/time/Timer.h"

#include <vector>

namespace pelorax {

class HouseEvent;

// The wait while the server seats the local player: "Sitting..." until his seat-down
// arrives (it then closes by itself), or the server's refusal, or 20 s without an answer,
// either of which shows its error until OK.
class SeatingPopUp : public MessagePopUp {
public:
    static constexpr double kTimeoutMillis = 20000;

    SeatingPopUp();
    ~SeatingPopUp() override;

    void onOK(platform::Event* click) override;
    bool isWaiting() const { return m_timer.running(); }

private:
    void onPlayerSeated(HouseEvent& e);
    void onPlayerNotSeated(HouseEvent& e);
    void onTimeoutTimer();
    void showError(const std::string& title, const std::string& text);

    platform::Timer m_timer;
    std::vector<platform::Subscription> m_subscriptions;
};

}
