/*
 * Stores listeners in a shared table and walks events through a tree of dispatchers. A
 * Subscription holds only a weak reference to the table and an id, so it can remove its listener
 * or find the table gone. dispatchEvent collects the ancestors through eventParent, then calls
 * deliver on one object after another: ancestors from the root down, the target, and for bubbling
 * events the ancestors back up. deliver works on a snapshot, so listeners may subscribe and
 * unsubscribe while it runs.
 */
#include "platform/events/EventDispatcher.h"

#include "platform/events/UncaughtError.h"

#include <algorithm>

namespace platform {

void Subscription::reset()
{
    // Ids start at 1, so 0 marks a subscription that was default-made, moved from or already
    // reset.
    if (m_id == 0)
        return;
    if (auto table = m_table.lock())
        table->remove(m_id);
    m_table.reset();
    m_id = 0;
}

bool Subscription::active() const
{
    auto table = m_table.lock();
    return table && table->contains(m_id);
}

std::uint64_t ListenerTable::add(std::string type, Listener listener, bool capture)
{
    auto id = m_nextId++;
    m_types.emplace(id, type);
    auto& list = m_byType[type];
    // The type is moved only here, after both maps have used it.
    list.push_back(std::make_shared<Entry>(Entry { id, std::move(type), std::move(listener), capture }));
    return id;
}

void ListenerTable::remove(std::uint64_t id)
{
    auto t = m_types.find(id);
    if (t == m_types.end())
        return;
    // Looked up before the erase below, which destroys the type text that t points to.
    auto listIt = m_byType.find(t->second);
    m_types.erase(t);
    if (listIt == m_byType.end())
        return;
    auto& list = listIt->second;
    auto it = std::find_if(list.begin(), list.end(), [id](auto& e) { return e->id == id; });
    // The mark reaches snapshots already taken: deliver still holds the entry but skips it.
    if (it != list.end()) {
        (*it)->removed = true;
        list.erase(it);
    }
    // Empty lists are dropped because has() answers from the presence of the key alone.
    if (list.empty())
        m_byType.erase(listIt);
}

bool ListenerTable::contains(std::uint64_t id) const { return m_types.count(id) > 0; }

bool ListenerTable::has(std::string_view type) const { return m_byType.find(type) != m_byType.end(); }

std::vector<std::shared_ptr<ListenerTable::Entry>> ListenerTable::snapshot(std::string_view type, bool capture) const
{
    std::vector<std::shared_ptr<Entry>> out;
    auto it = m_byType.find(type);
    if (it == m_byType.end())
        return out;
    out.reserve(it->second.size());
    for (auto& e : it->second)
        if (e->capture == capture)
            out.push_back(e);
    return out;
}

EventDispatcher::EventDispatcher()
    : m_table(std::make_shared<ListenerTable>())
{
}

EventDispatcher::~EventDispatcher() = default;

Subscription EventDispatcher::addEventListener(std::string_view type, Listener listener, bool useCapture)
{
    auto id = m_table->add(std::string(type), std::move(listener), useCapture);
    return Subscription(m_table, id);
}

bool EventDispatcher::hasEventListener(std::string_view type) const
{
    return m_table->has(type);
}

void EventDispatcher::deliver(Event& event, EventPhase phase, bool capture)
{
    auto table = m_table; // survives this object being destroyed by a listener
    auto listeners = table->snapshot(event.type(), capture);
    if (listeners.empty())
        return;
    event.m_currentTarget = this;
    event.m_phase = phase;
    for (auto& entry : listeners) {
        // Tested at each turn, since an earlier listener in this loop may have removed this one.
        if (entry->removed)
            continue;
        UncaughtError::guard([&] { entry->listener(event); });
        if (event.m_stoppedImmediate)
            return;
    }
}

bool EventDispatcher::dispatchEvent(Event& event)
{
    event.m_target = this;
    event.m_stopped = event.m_stoppedImmediate = false;

    // The path from the root down to this object's parent, held for the whole dispatch.
    std::vector<EventDispatcher*> path;
    std::vector<std::shared_ptr<const void>> held;
    // The base retainForDispatch returns null, so only classes that override it are kept alive.
    held.push_back(retainForDispatch());
    for (auto* p = eventParent(); p; p = p->eventParent()) {
        path.push_back(p);
        held.push_back(p->retainForDispatch());
    }

    for (auto it = path.rbegin(); it != path.rend() && !event.m_stopped; ++it)
        (*it)->deliver(event, EventPhase::Capturing, true);
    // Capture listeners on the target itself are not called here; they hear events aimed at its
    // descendants.
    if (!event.m_stopped)
        deliver(event, EventPhase::AtTarget, false);
    if (event.m_bubbles)
        for (auto it = path.begin(); it != path.end() && !event.m_stopped; ++it)
            (*it)->deliver(event, EventPhase::Bubbling, false);

    event.m_currentTarget = nullptr;
    event.m_phase = EventPhase::None;
    return !event.m_defaultPrevented;
}

}
