/*
 * Checks the rules of subscribing to and dispatching events. addEventListener returns a
 * Subscription that keeps the listener alive until it is reset or destroyed, and dispatchEvent
 * runs the listeners in the order they were added. Listeners may add or remove others while a
 * dispatch is under way, and one that throws does not keep the rest from running.
 */
#include "platform/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace platform;

TEST(EventDispatcher, ListenersRunInSubscriptionOrderAndChangesDuringDispatchWait)
{
    EventDispatcher d;
    std::vector<std::string> calls;
    std::optional<Subscription> late;
    // Declared before the first listener, whose body resets it, and filled in only afterwards; the
    // dispatch comes later still.
    Subscription second;
    auto first = d.addEventListener("ping", [&](Event&) {
        calls.push_back("first");
        // Added now: not called by this dispatch. Removed now: not called after removal.
        late = d.addEventListener("ping", [&](Event&) { calls.push_back("late"); });
        second.reset();
    });
    second = d.addEventListener("ping", [&](Event&) { calls.push_back("second"); });
    auto third = d.addEventListener("ping", [&](Event&) { calls.push_back("third"); });

    d.dispatchEvent(Event("ping"));
    EXPECT_EQ(calls, (std::vector<std::string> { "first", "third" }));

    calls.clear();
    // Emptying the optional destroys the Subscription, which ends that listener. The first goes
    // too, or it would add late again.
    late.reset();
    first.reset();
    d.dispatchEvent(Event("ping"));
    EXPECT_EQ(calls, (std::vector<std::string> { "third" }));
}

TEST(EventDispatcher, SubscriptionOutlivesItsDispatcherAndTypedListenersSkipOtherClasses)
{
    struct Payload : Event {
        Payload() : Event("ping") {}
        int value { 7 };
    };
    Subscription kept;
    int seen = 0;
    {
        EventDispatcher d;
        kept = d.on<Payload>("ping", [&](Payload& p) { seen = p.value; });
        // The type name matches but the object is not a Payload, so the typed listener is skipped
        // and seen stays 0.
        d.dispatchEvent(Event("ping"));
        EXPECT_EQ(seen, 0);
        Payload p;
        d.dispatchEvent(p);
        EXPECT_EQ(seen, 7);
        EXPECT_TRUE(kept.active());
    }
    // The handle notices that its dispatcher has been destroyed, so it can be kept longer without
    // harm.
    EXPECT_FALSE(kept.active());
    kept.reset(); // harmless after the dispatcher is gone
}

#include "platform/events/UncaughtError.h"

TEST(EventDispatcher, AThrowingListenerStopsAloneAndIsReported)
{
    EventDispatcher d;
    std::vector<std::string> seen;
    UncaughtError::setHandler([&](const std::string& m) { seen.push_back("error:" + m); });
    auto a = d.addEventListener("ping", [](Event&) { throw std::runtime_error("boom"); });
    auto b = d.addEventListener("ping", [&](Event&) { seen.push_back("next"); });
    d.dispatchEvent(Event("ping"));
    // The handler is shared by the whole process and refers to the local seen, so it is removed
    // before the test ends.
    UncaughtError::setHandler(nullptr);
    // The error is reported before the next listener runs, not gathered up until the dispatch is
    // over.
    EXPECT_EQ(seen, (std::vector<std::string> { "error:boom", "next" }));
}
