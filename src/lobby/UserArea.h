#pragma once
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/time/Loop.h"

#include <vector>

namespace pelorax {

// The player's strip, on the stage above every scene.
class UserArea : public platform::MovieClip {
public:
    static constexpr double kHintMillis = 30000;

    UserArea();
    ~UserArea() override;

    // Makes the strip follow the local player's profile: its first name, chips and level.
    void bindServer();
    // Shows the local player's chips again, as dollar text fitted to its field.
    void updateChipsValue();

    std::shared_ptr<platform::DisplayObject> buyChipsBtn;

private:
    void clearHint();
    void onProfileUpdated();

    std::shared_ptr<platform::DisplayObject> m_hint;
    std::shared_ptr<platform::TextField> m_nameText;
    std::shared_ptr<platform::TextField> m_chipsText;
    std::shared_ptr<platform::TextField> m_levelText;
    platform::Subscription m_profile;
    platform::Delay m_hintTimeout;
    std::vector<platform::Subscription> m_subscriptions;
};

}
