#pragma once
#include "platform/time/Loop.h"
#include "roulette/Animation.h"

#include <memory>

namespace pelorax {

// A step that waits `delay` milliseconds and then runs the step it wraps, finishing when
// that one does. Aborted while it waits, the wrapped step never starts; aborted later, the
// wrapped step is aborted. The pending delay belongs to the wrapper and goes with it.
class TimeoutAnimation : public Animation {
public:
    TimeoutAnimation(std::shared_ptr<Animation> a, double delay);
    ~TimeoutAnimation() override;

    const std::shared_ptr<Animation>& animation() const { return m_a; }
    double delay() const { return m_delay; }
    // Whether the delay is still running.
    bool waiting() const { return m_id.pending(); }

    std::string toString() const override;

protected:
    bool run() override;
    void cancel() override;

private:
    void go();

    std::shared_ptr<Animation> m_a;
    double m_delay;
    platform::Delay m_id;
};

}
