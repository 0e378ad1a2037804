#pragma once
#include "platform/display/ColorTransform.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <vector>

namespace pelorax {

class Seat;

// The turn timer on a seat whose player is asked to act: for 10 s the mask slides off the
// bar; from 5 s the bar turns red, from 6.25 s it flashes white and red ever faster and
// from 8.7212 s it stays red. On the local player's own seat it starts the countdown
// sound when the third flash of the third flash phase begins (7.016 s). It only shows
// time: it sends nothing and decides nothing. Made anew each time its seat enters the
// timer state; when the seat leaves the state the bar goes, and with it every later step.
class timerBar : public platform::MovieClip {
public:
    static constexpr double kMaskStart = -201.05;
    static constexpr double kMaskEnd = -314.4;
    static constexpr double kSlideSeconds = 10;
    static constexpr double kHoldSeconds = 5;
    static constexpr double kTintSeconds = 1.25;

    timerBar();
    ~timerBar() override;

    // The seat that shows the bar; the bar uses it only for the countdown test.
    void setSeat(const std::shared_ptr<Seat>& seat) { m_seat = seat; }
    const platform::ColorTransform& colorTint() const { return m_colorTint; }
    // How many colour steps have begun (the tint is the first).
    std::size_t stepsBegun() const { return m_step; }

    // The colour steps after the hold: the tint, then the four flash phases.
    struct Step {
        platform::ColorTransform from, to;
        double seconds;
        bool countdown { false };
    };
    static const std::vector<Step>& colourSteps();

private:
    void runAnimation();
    void nextStep();
    void applyTint();

    std::shared_ptr<platform::DisplayObject> m_timeBar;
    std::shared_ptr<platform::DisplayObject> m_timerMask;
    platform::ColorTransform m_colorTint;
    std::shared_ptr<platform::Tween> m_slide;
    std::shared_ptr<platform::Tween> m_hold;
    std::shared_ptr<platform::Tween> m_colorTween;
    std::size_t m_step { 0 };
    std::weak_ptr<Seat> m_seat;
    std::vector<platform::Subscription> m_subscriptions;
};

}
