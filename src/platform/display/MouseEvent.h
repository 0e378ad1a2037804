/*
 * Event classes for pointer, touch, key, text and focus input, each pairing its type names with
 * the data that goes with them. The constructors copy the type into a std::string for Event and
 * set the position, key or text they are given. The remaining fields start from defaults, and the
 * sender has to fill them in before dispatch. Several kinds of event share one class, so the type
 * string is what tells them apart.
 */
#pragma once
#include "platform/events/Event.h"

#include <string_view>

namespace platform {

// Pointer input, from a mouse or a single touch point.
class MouseEvent : public Event {
public:
    static constexpr std::string_view MOUSE_DOWN = "mouseDown";
    static constexpr std::string_view MOUSE_UP = "mouseUp";
    static constexpr std::string_view CLICK = "click";
    static constexpr std::string_view MOUSE_MOVE = "mouseMove";
    static constexpr std::string_view MOUSE_OVER = "mouseOver";
    static constexpr std::string_view MOUSE_OUT = "mouseOut";
    static constexpr std::string_view ROLL_OVER = "rollOver";
    static constexpr std::string_view ROLL_OUT = "rollOut";
    static constexpr std::string_view RELEASE_OUTSIDE = "releaseOutside";
    static constexpr std::string_view MOUSE_WHEEL = "mouseWheel";

    // atX and atY are stage coordinates. Bubbling is the caller's choice here, while the other
    // classes in this header pass true for it.
    MouseEvent(std::string_view type, double atX, double atY, bool bubbles = true)
        : Event(std::string(type), bubbles)
        , stageX(atX)
        , stageY(atY)
    {
    }
    double stageX;
    double stageY;
    // Not derived from the stage position: both stay 0 until they are set for the object that
    // receives the event.
    double localX { 0 };
    double localY { 0 };
    bool buttonDown { false };
    int delta { 0 };
};

// Touch input as single points; the stage sends these next to the pointer events.
class TouchEvent : public Event {
public:
    static constexpr std::string_view TOUCH_BEGIN = "touchBegin";
    static constexpr std::string_view TOUCH_MOVE = "touchMove";
    static constexpr std::string_view TOUCH_END = "touchEnd";
    static constexpr std::string_view TOUCH_TAP = "touchTap";
    static constexpr std::string_view TOUCH_OVER = "touchOver";
    static constexpr std::string_view TOUCH_OUT = "touchOut";

    TouchEvent(std::string_view type, int pointId, double atX, double atY)
        : Event(std::string(type), true)
        , touchPointID(pointId)
        , stageX(atX)
        , stageY(atY)
    {
    }
    int touchPointID;
    double stageX;
    double stageY;
    double localX { 0 };
    double localY { 0 };
    // True unless the sender clears it, so points of further fingers have to be marked explicitly.
    bool isPrimaryTouchPoint { true };
};

class KeyboardEvent : public Event {
public:
    static constexpr std::string_view KEY_DOWN = "keyDown";
    static constexpr std::string_view KEY_UP = "keyUp";

    // A key sent without a character has charCode 0, so keyCode is the field to test for keys such
    // as the arrows.
    KeyboardEvent(std::string_view type, unsigned key, unsigned character = 0)
        : Event(std::string(type), true, true)
        , keyCode(key)
        , charCode(character)
    {
    }
    unsigned keyCode;
    unsigned charCode;
    bool shiftKey { false };
    bool ctrlKey { false };
    bool altKey { false };
};

// Key codes the runtime delivers. The device keys carry the mobile runtime's values.
struct Keyboard {
    static constexpr unsigned BACKSPACE = 8;
    static constexpr unsigned TAB = 9;
    static constexpr unsigned ENTER = 13;
    static constexpr unsigned ESCAPE = 27;
    static constexpr unsigned SPACE = 32;
    static constexpr unsigned LEFT = 37;
    static constexpr unsigned UP = 38;
    static constexpr unsigned RIGHT = 39;
    static constexpr unsigned DOWN = 40;
    static constexpr unsigned DELETE = 46;
    static constexpr unsigned HOME = 36;
    static constexpr unsigned END = 35;
    // These three lie far above the 8-bit range of the codes before them, so a key code must not
    // be narrowed to a byte or used to index a 256-entry table.
    static constexpr unsigned BACK = 0x01000016;
    static constexpr unsigned MENU = 0x01000012;
    static constexpr unsigned SEARCH = 0x0100001F;
};

// Text typed into the focused field.
class TextEvent : public Event {
public:
    static constexpr std::string_view TEXT_INPUT = "textInput";
    static constexpr std::string_view LINK = "link";
    // typed is taken by value and moved on, so a temporary string is handed over without copying
    // its text.
    TextEvent(std::string_view type, std::string typed)
        : Event(std::string(type), true, true)
        , text(std::move(typed))
    {
    }
    std::string text;
};

class FocusEvent : public Event {
public:
    static constexpr std::string_view FOCUS_IN = "focusIn";
    static constexpr std::string_view FOCUS_OUT = "focusOut";
    // explicit keeps a bare type string from silently converting into an event.
    explicit FocusEvent(std::string_view type)
        : Event(std::string(type), true)
    {
    }
};

}
