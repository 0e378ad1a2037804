#pragma once
#include "platform/events/Event.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace pelorax {

// The chip layer's word to itself that one counted flight of a collection has ended.
class ChipAnimationEvent : public platform::Event {
public:
    static constexpr std::string_view SPLIT_POT_ANIMATIONS_COMPLETE = "chipanimationevent_split_pot_animation_complete";

    explicit ChipAnimationEvent(std::string_view type, nlohmann::json payload = nullptr, bool bubbles = true)
        : Event(std::string(type), bubbles)
        , data(std::move(payload))
    {
    }

    nlohmann::json data;
};

}
