#pragma once
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

using Listener = std::function<void(Event&)>;

// The listeners of one dispatcher. Entries are shared so that a dispatch in progress
// keeps those it is calling alive while listeners come and go.
class ListenerTable {
public:
    struct Entry {
        std::uint64_t id;
        std::string type;
        Listener listener;
        bool capture;
        bool removed { false };
    };

    std::uint64_t add(std::string type, Listener listener, bool capture);
    void remove(std::uint64_t id);
    bool contains(std::uint64_t id) const;
    bool has(std::string_view type) const;
    // The listeners for one phase, as they stand when the dispatch reaches this object.
    std::vector<std::shared_ptr<Entry>> snapshot(std::string_view type, bool capture) const;

private:
    struct TypeHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view> {}(s); }
    };
    // Listeners by type, each list in subscription order; the type of each id for removal.
    std::unordered_map<std::string, std::vector<std::shared_ptr<Entry>>, TypeHash, std::equal_to<>> m_byType;
    std::unordered_map<std::uint64_t, std::string> m_types;
    std::uint64_t m_nextId { 1 };
};

// Delivers events to listeners in the order they subscribed. A listener added during a
// dispatch is not called by it; one removed during a dispatch is not called after.
// Objects in a tree (display objects) route events through capture, target and bubble.
class EventDispatcher {
public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    [[nodiscard]] Subscription addEventListener(std::string_view type, Listener listener, bool useCapture = false);

    // A listener for one event class; events of another class with the same type are skipped.
    template<typename E, typename F>
    [[nodiscard]] Subscription on(std::string_view type, F&& handler, bool useCapture = false)
    {
        return addEventListener(
            type, [h = std::forward<F>(handler)](Event& e) {
                if (auto* typed = dynamic_cast<E*>(&e))
                    h(*typed);
            },
            useCapture);
    }

    bool hasEventListener(std::string_view type) const;
    // True while the default action of a cancelable event was not prevented.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

protected:
    // The next object up the propagation path (the display parent), or nothing.
    virtual EventDispatcher* eventParent() const { return nullptr; }
    // Keeps this object alive while an event passes through it.
    virtual std::shared_ptr<const void> retainForDispatch() const { return nullptr; }

private:
    void deliver(Event& event, EventPhase phase, bool capture);
    std::shared_ptr<ListenerTable> m_table;
};

}
