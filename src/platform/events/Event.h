/*
 * Carries one event through a dispatch: the type text that listeners are looked up by, the routing
 * state that EventDispatcher writes as a friend, and the flags a listener sets to stop or veto it.
 * Listeners get the event by reference, so a flag set in one is seen by the dispatcher and by
 * later listeners. A new dispatch clears both stop flags but leaves the prevented flag as it
 * stands.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

// The base of every event: a type text and the routing state of one dispatch.
// Payload events derive from it and add their own fields.
class Event {
public:
    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : m_type(std::move(type))
        , m_bubbles(bubbles)
        , m_cancelable(cancelable)
    {
    }
    // Virtual functions make the class polymorphic, which the dynamic_cast in EventDispatcher::on
    // needs.
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }
    EventDispatcher* target() const { return m_target; }
    EventDispatcher* currentTarget() const { return m_currentTarget; }
    EventPhase eventPhase() const { return m_phase; }

    void stopPropagation() { m_stopped = true; }
    // Sets both flags: deliver tests the immediate one between listeners of one object,
    // dispatchEvent tests m_stopped between objects.
    void stopImmediatePropagation() { m_stopped = m_stoppedImmediate = true; }
    bool isPropagationStopped() const { return m_stopped; }
    bool isImmediatePropagationStopped() const { return m_stoppedImmediate; }
    // On an event that is not cancelable this does nothing.
    void preventDefault()
    {
        if (m_cancelable)
            m_defaultPrevented = true;
    }
    bool isDefaultPrevented() const { return m_defaultPrevented; }

private:
    friend class EventDispatcher;
    std::string m_type;
    bool m_bubbles { false };
    bool m_cancelable { false };
    bool m_stopped { false };
    bool m_stoppedImmediate { false };
    bool m_defaultPrevented { false };
    // Not owned. The current target is set back to null when a dispatch ends; the target stays
    // set.
    EventDispatcher* m_target { nullptr };
    EventDispatcher* m_currentTarget { nullptr };
    EventPhase m_phase { EventPhase::None };
};

// Type texts of the runtime's own events.
struct Events {
    static constexpr std::string_view ADDED = "added";
    static constexpr std::string_view REMOVED = "removed";
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view ENTER_FRAME = "enterFrame";
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view CHANGE = "change";
    static constexpr std::string_view RESIZE = "resize";
    static constexpr std::string_view ACTIVATE = "activate";
    static constexpr std::string_view DEACTIVATE = "deactivate";
    static constexpr std::string_view IO_ERROR = "ioError";
};

}
