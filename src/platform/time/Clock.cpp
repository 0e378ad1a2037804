/*
 * Microsecond and millisecond counts from the system's clocks: the monotonic one is measured from
 * the SystemClock's construction, so it starts near zero, while the wall clock ignores that
 * origin.
 */
#include "platform/time/Clock.h"

#include <chrono>

namespace platform {

static std::int64_t steadyMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

SystemClock::SystemClock()
    : m_origin(steadyMicros())
{
}

std::int64_t SystemClock::nowMicros() const
{
    return steadyMicros() - m_origin;
}

std::int64_t SystemClock::wallMillis() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}
