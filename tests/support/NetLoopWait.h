#pragma once
#include "platform/time/Loop.h"

#include <functional>

namespace test {

// Turns a loop on the system clock until done() holds, waiting on real peers. Gives up
// after a generous number of turns (each sleeps at most until the next frame) and says
// whether done() held.
inline bool runUntil(platform::Loop& loop, const std::function<bool()>& done, int maxTurns = 3000)
{
    for (int i = 0; i < maxTurns; ++i) {
        if (done())
            return true;
        loop.runOnce();
    }
    return done();
}

}
