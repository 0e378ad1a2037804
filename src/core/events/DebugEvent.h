/*
 * Carries one diagnostic text under an event type; the text is moved in, so the event owns its
 * copy, and it bubbles by default.
 */
#pragma once
#include "platform/events/Event.h"
#include <string>
#include <memory>
#include <string_view>

namespace pelorax {

// A diagnostic text from the debug log.
class DebugEvent : public platform::Event {
public:
    static constexpr std::string_view DEBUG_MESSAGE = "DebugEvent.DEBUG_MESSAGE";

    DebugEvent(std::string_view type, std::string text, bool bubbles = true)
        : Event(std::string(type), bubbles)
        , data(std::move(text))
    {
    }

    std::string data;
};

}
