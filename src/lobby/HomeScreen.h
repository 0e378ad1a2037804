#pragma once
#include "platform/display/MovieClip.h"

#include <vector>

namespace pelorax {

// The lobby. Built anew on every return to the lobby and added to the document clip.
class HomeScreen : public platform::MovieClip {
public:
    HomeScreen();
    ~HomeScreen() override;

    // The hourly lottery: a clip with the one-character fields a, b, c, d, and its claim
    // button. On a wide screen these are the wide variants, where the layout has them.
    std::shared_ptr<platform::MovieClip> hourlyLotto;
    std::shared_ptr<platform::DisplayObject> hourlyLottoBtn;

private:
    void onAddedToStage();

    std::vector<platform::Subscription> m_subscriptions;
};

}
