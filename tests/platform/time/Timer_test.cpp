/*
 * Checks when timers, delayed calls, frames and deferred calls run, and in what order, on a clock
 * moved by hand. Nothing fires until a test advances the loop, so the times in the expected logs
 * are exact.
 */
#include "platform/time/Timer.h"
#include "support/ManualLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

TEST(Loop, TimersAndDelaysFireInDueOrderOnTheManualClock)
{
    test::ManualLoop t;
    std::vector<std::string> log;
    Timer every300(300, 3);
    auto s1 = every300.addEventListener(TimerEvent::TIMER, [&](Event&) { log.push_back("t" + std::to_string(every300.currentCount()) + "@" + std::to_string(getTimer())); });
    auto s2 = every300.addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { log.push_back("done@" + std::to_string(getTimer())); });
    every300.start();
    auto d1 = t.loop.callLater(450, [&] { log.push_back("d450"); });
    auto d2 = t.loop.callLater(450, [&] { log.push_back("d450b"); });
    auto cancelled = t.loop.callLater(100, [&] { log.push_back("never"); });
    cancelled.cancel();
    {
        // The handle owns the call: it is destroyed at the end of this block, which cancels the
        // call. That is why d1 and d2 are kept.
        auto dropped = t.loop.callLater(50, [&] { log.push_back("dropped"); });
    }
    t.advance(1000);
    // Calls due at the same moment run in the order they were made, and the completion event
    // follows the third tick at 900.
    EXPECT_EQ(log, (std::vector<std::string> { "t1@300", "d450", "d450b", "t2@600", "t3@900", "done@900" }));
    EXPECT_FALSE(every300.running());
}

TEST(Timer, ResetInsideItsOwnHandlerStopsIt)
{
    test::ManualLoop t;
    Timer timer(1000);
    int ticks = 0;
    auto s = timer.addEventListener(TimerEvent::TIMER, [&](Event&) {
        ++ticks;
        if (ticks == 2)
            timer.reset();
    });
    timer.start();
    t.advance(5000);
    // Without the reset, 5000 ms would have given 5 ticks.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(timer.currentCount(), 0);
    EXPECT_FALSE(timer.running());

    // Started again, it counts from zero.
    timer.start();
    t.advance(1000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(timer.currentCount(), 1);
}

TEST(Loop, FramesRunAtTheFrameRateAndDeferredCallsBeforeTheNextTimer)
{
    test::ManualLoop t;
    t.loop.setFrameRate(25); // 40 ms a frame
    int frames = 0;
    auto f = t.loop.onFrame([&] { ++frames; });
    std::vector<int> order;
    auto d = t.loop.callLater(10, [&] {
        order.push_back(1);
        t.loop.defer([&] { order.push_back(2); });
    });
    auto d2 = t.loop.callLater(10, [&] { order.push_back(3); });
    t.advance(1000);
    EXPECT_EQ(frames, 25);
    // Both delays are due at 10 ms, yet the deferred 2 runs before the second one.
    EXPECT_EQ(order, (std::vector<int> { 1, 2, 3 }));
}
