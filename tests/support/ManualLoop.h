#pragma once
#include "platform/time/Clock.h"
#include "platform/time/Loop.h"

namespace test {

// A loop on a manual clock: tests move time with advance(ms); nothing waits.
struct ManualLoop {
    platform::ManualClock clock;
    platform::Loop loop { clock };
    void advance(double ms) { loop.advance(ms); }
};

}
