#pragma once
#include "platform/display/MovieClip.h"
#include "platform/time/Loop.h"

#include <vector>

namespace pelorax {

// The player's strip, on the stage above every scene.
class UserArea : public platform::MovieClip {
public:
    static constexpr double kHintMillis = 30000;

    UserArea();
    ~UserArea() override;

    // Makes the strip follow the local player's profile.
    void bindServer();
    // Shows the local player's chips again.
    void updateChipsValue();

    std::shared_ptr<platform::DisplayObject> buyChipsBtn;

private:
    void clearHint();

    std::shared_ptr<platform::DisplayObject> m_hint;
    platform::Delay m_hintTimeout;
    std::vector<platform::Subscription> m_subscriptions;
};

}
