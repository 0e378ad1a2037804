/*
 * Chains a delay and a wrapped step: run starts the delay, go starts the step when it ends, and
 * complete is called once that step is done.
 */
#include "roulette/TimeoutAnimation.h"

#include <cmath>

namespace pelorax {

TimeoutAnimation::TimeoutAnimation(std::shared_ptr<Animation> a, double delay)
    : m_a(std::move(a))
    , m_delay(delay)
{
}

TimeoutAnimation::~TimeoutAnimation()
{
    // The wrapped step may still be running with this wrapper as its callback.
    if (m_a)
        m_a->abort();
}

std::string TimeoutAnimation::toString() const
{
    return "TimeoutAnimation(" + std::to_string(std::lround(m_delay)) + ", " + (m_a ? m_a->toString() : "none") + ")";
}

bool TimeoutAnimation::run()
{
    m_id = platform::Loop::current().callLater(m_delay, [this] { go(); });
    return false;
}

void TimeoutAnimation::go()
{
    // Cleared before the step starts, so that waiting() reads false and a cancel from here on
    // reaches the wrapped step.
    m_id = {};
    if (!m_a || m_a->execute([this](Animation&) { complete(); }))
        complete();
}

void TimeoutAnimation::cancel()
{
    // A pending delay means go has not run, so dropping the delay is enough and the wrapped step
    // needs no abort.
    if (m_id.pending())
        m_id.cancel();
    else if (m_a)
        m_a->abort();
    m_id = {};
}

}
