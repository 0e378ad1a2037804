#pragma once
#include "platform/display/MovieClip.h"

#include <vector>

namespace pelorax {

// The roulette scene. While it is on the stage the display runs at 24 frames a second;
// the earlier rate comes back when it leaves.
class RouletteGameUI : public platform::MovieClip {
public:
    static constexpr double kFrameRate = 24;

    RouletteGameUI();
    ~RouletteGameUI() override;

private:
    void onAddedToStage();
    void onRemovedFromStage();

    double m_previousFrameRate { 0 };
    std::vector<platform::Subscription> m_subscriptions;
};

}
