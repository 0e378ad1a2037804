#pragma once
#include <cstdint>

namespace platform {

// Time as the loop sees it: a monotonic count of microseconds, and a wall clock in
// milliseconds since 1970. Tests use ManualClock and move it forward themselves.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMicros() const = 0;
    virtual std::int64_t wallMillis() const = 0;
    double nowMillis() const { return static_cast<double>(nowMicros()) / 1000.0; }
};

class SystemClock final : public Clock {
public:
    SystemClock();
    std::int64_t nowMicros() const override;
    std::int64_t wallMillis() const override;

private:
    std::int64_t m_origin;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t wallStartMillis = 1'700'000'000'000)
        : m_wallStart(wallStartMillis)
    {
    }
    std::int64_t nowMicros() const override { return m_now; }
    std::int64_t wallMillis() const override { return m_wallStart + m_now / 1000; }
    void set(std::int64_t micros) { m_now = micros; }

private:
    std::int64_t m_now { 0 };
    std::int64_t m_wallStart;
};

}
