/*
 * Repeats by chaining one-shot calls on the loop: schedule asks for one call, and tick counts it,
 * schedules the next and sends the events. The pending handle is the one link to the loop, so
 * cancelling or destroying it ends the chain.
 */
#include "platform/time/Timer.h"

namespace platform {

Timer::Timer(double delay, int repeatCount)
    : m_delay(delay)
    , m_repeatCount(repeatCount)
{
}

Timer::~Timer() = default;

void Timer::start()
{
    if (m_running)
        return;
    m_running = true;
    schedule();
}

void Timer::stop()
{
    m_running = false;
    m_pending.cancel();
}

void Timer::reset()
{
    stop();
    m_currentCount = 0;
}

void Timer::setDelay(double ms)
{
    m_delay = ms;
    if (m_running) {
        // The wait starts over with the full new delay.
        m_pending.cancel();
        schedule();
    }
}

void Timer::schedule()
{
    m_pending = Loop::current().callLater(m_delay, [this] { tick(); });
}

void Timer::tick()
{
    ++m_currentCount;
    bool last = m_repeatCount > 0 && m_currentCount >= m_repeatCount;
    // The next tick is scheduled before the handlers run, so a handler that stops or
    // resets the timer cancels it.
    if (last)
        m_running = false;
    else
        schedule();
    TimerEvent tick(TimerEvent::TIMER);
    dispatchEvent(tick);
    // A handler that reset or restarted the timer, or raised the repeat count, holds back the
    // completion event.
    if (last && !m_running && m_currentCount >= m_repeatCount && m_repeatCount > 0) {
        TimerEvent done(TimerEvent::TIMER_COMPLETE);
        dispatchEvent(done);
    }
}

}
