/*
 * Reports item store changes by type, with JSON details in `data`. A sender may leave the payload
 * out, and listeners then find JSON null there.
 */
#pragma once
#include "platform/events/Event.h"
#include <nlohmann/json.hpp>
#include <memory>
#include <string_view>

namespace pelorax {

// Wealth item store changes.
class ItemEvent : public platform::Event {
public:
    static constexpr std::string_view ITEM_UPDATE = "itemevent_update";
    static constexpr std::string_view ITEM_RECEIVE = "itemevent_received";

    ItemEvent(std::string_view type, nlohmann::json payload = nullptr, bool bubbles = true)
        : Event(std::string(type), bubbles)
        , data(std::move(payload))
    {
    }

    nlohmann::json data;
};

}
