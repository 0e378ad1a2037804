/*
 * Checks that Debug passes traced text to its listeners with registered secrets masked, and that
 * tracing with no listener is harmless.
 */
#include "core/debug/Debug.h"

#include "core/events/DebugEvent.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

using namespace pelorax;

// The source is class-wide: the test without a listener must run before any subscribes.
TEST(Debug, TraceWithoutListenersDoesNothing)
{
    Debug::Trace("nobody hears this");
    DebugEvent event(DebugEvent::DEBUG_MESSAGE, "x");
    EXPECT_FALSE(Debug::dispatchEvent(event));
}

TEST(Debug, TraceReachesListenersMaskedUntilTheyUnsubscribe)
{
    // Registered before the trace, since masking knows only the secrets it has been given.
    platform::Log::addSecret("s3cr3t-client-token");
    std::vector<std::string> heard;
    auto subscription = Debug::addEventListener(DebugEvent::DEBUG_MESSAGE, [&](platform::Event& e) {
        heard.push_back(static_cast<DebugEvent&>(e).data);
    });
    Debug::Trace("request sent");
    Debug::Trace("token s3cr3t-client-token");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], "request sent");
    EXPECT_EQ(heard[1].find("s3cr3t-client-token"), std::string::npos);
    // The count must stay at 2 after this, although another line is traced.
    Debug::removeEventListener(subscription);
    Debug::Trace("after");
    EXPECT_EQ(heard.size(), 2u);
}
