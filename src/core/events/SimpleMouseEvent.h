/*
 * Holds a button state as the event type and adds no field of its own. Unlike the other events
 * here, its constructor also takes `cancelable`, off by default, so a sender has to ask for it.
 */
#pragma once
#include "platform/events/Event.h"
#include <memory>
#include <string_view>

namespace pelorax {

// Button-style pointer states of a clip that acts as a button.
class SimpleMouseEvent : public platform::Event {
public:
    static constexpr std::string_view PRESS = "onPress";
    static constexpr std::string_view RELEASE = "onRelease";
    static constexpr std::string_view RELEASE_OUTSIDE = "onReleaseOutside";
    static constexpr std::string_view ROLL_OVER = "onRollOver";
    static constexpr std::string_view ROLL_OUT = "onRollOut";
    static constexpr std::string_view DRAG_OVER = "onDragOver";
    static constexpr std::string_view DRAG_OUT = "onDragOut";

    SimpleMouseEvent(std::string_view type, bool bubbles = true, bool cancelable = false)
        : Event(std::string(type), bubbles, cancelable)
    {
    }
};

}
