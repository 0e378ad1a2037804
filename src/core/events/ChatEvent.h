/*
 * Pairs an event type with the chat message as JSON, moved into the event, which bubbles unless
 * the sender says no.
 */
#pragma once
#include "platform/events/Event.h"
#include <nlohmann/json.hpp>
#include <memory>
#include <string_view>

namespace pelorax {

// A chat message at the table.
class ChatEvent : public platform::Event {
public:
    static constexpr std::string_view CHAT = "event_chat";

    ChatEvent(std::string_view type, nlohmann::json payload, bool bubbles = true)
        : Event(std::string(type), bubbles)
        , data(std::move(payload))
    {
    }

    nlohmann::json data;
};

}
