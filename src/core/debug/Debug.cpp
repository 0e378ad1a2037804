/*
 * Passes diagnostic texts and events to listeners through one dispatcher shared by all callers.
 * The first subscription creates it and nothing here takes it down again, so tracing goes on
 * masking texts even after the last listener has left.
 */
#include "core/debug/Debug.h"

#include "core/events/DebugEvent.h"
#include "platform/log/Log.h"

#include <memory>

namespace pelorax {

namespace {

std::unique_ptr<platform::EventDispatcher>& source()
{
    static std::unique_ptr<platform::EventDispatcher> dispatcher;
    return dispatcher;
}

}

void Debug::Trace(const std::string& text)
{
    if (!source())
        return;
    DebugEvent event(DebugEvent::DEBUG_MESSAGE, platform::Log::redact(text));
    source()->dispatchEvent(event);
}

platform::Subscription Debug::addEventListener(std::string_view type, platform::Listener listener)
{
    if (!source())
        source() = std::make_unique<platform::EventDispatcher>();
    return source()->addEventListener(type, std::move(listener));
}

bool Debug::dispatchEvent(platform::Event& event)
{
    if (!source())
        return false;
    return source()->dispatchEvent(event);
}

}
