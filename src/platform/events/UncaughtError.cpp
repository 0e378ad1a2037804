/*
 * Logs each uncaught error first, then passes its message to the one process-wide handler, if one
 * is set.
 */
#include "platform/events/UncaughtError.h"

#include "platform/log/Log.h"

namespace platform {

namespace {
UncaughtError::Handler& handler()
{
    static UncaughtError::Handler h;
    return h;
}
}

void UncaughtError::setHandler(Handler h) { handler() = std::move(h); }

void UncaughtError::report(const std::string& message)
{
    Log::error("uncaught error: " + message);
    if (auto& h = handler())
        h(message);
}

}
