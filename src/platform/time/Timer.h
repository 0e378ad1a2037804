#pragma once
#include "platform/events/EventDispatcher.h"
#include "platform/time/Loop.h"

#include <string_view>

namespace platform {

class TimerEvent : public Event {
public:
    static constexpr std::string_view TIMER = "timer";
    static constexpr std::string_view TIMER_COMPLETE = "timerComplete";
    explicit TimerEvent(std::string_view type)
        : Event(std::string(type))
    {
    }
};

// Fires TIMER every `delay` milliseconds, `repeatCount` times (0 means for ever), then
// TIMER_COMPLETE. Runs on the current Loop.
class Timer : public EventDispatcher {
public:
    explicit Timer(double delay, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    // Stops the timer and sets the count back to zero.
    void reset();

    bool running() const { return m_running; }
    int currentCount() const { return m_currentCount; }
    double delay() const { return m_delay; }
    void setDelay(double ms);
    int repeatCount() const { return m_repeatCount; }
    void setRepeatCount(int count) { m_repeatCount = count; }

private:
    void schedule();
    void tick();

    double m_delay;
    int m_repeatCount;
    int m_currentCount { 0 };
    bool m_running { false };
    Delay m_pending;
};

}
