/*
 * Carries a JSON payload and the dispatcher it concerns to the listeners, bubbling unless the
 * caller says otherwise.
 */
#pragma once
#include "platform/events/Event.h"
#include <nlohmann/json.hpp>
#include "platform/events/EventDispatcher.h"
#include <memory>
#include <string_view>

namespace pelorax {

// A pre-bet tick changed: `source` is the tick, `data` its new state.
class ButtonEvent : public platform::Event {
public:
    static constexpr std::string_view STATE_CHANGED = "buttonevent_statechanged";

    ButtonEvent(std::string_view type, platform::EventDispatcher* from, nlohmann::json payload = nullptr, bool bubbles = true)
        : Event(std::string(type), bubbles)
        , source(from)
        , data(std::move(payload))
    {
    }

    // A plain pointer the event does not own, so the dispatcher has to outlive every use of it.
    platform::EventDispatcher* source;
    nlohmann::json data;
};

}
