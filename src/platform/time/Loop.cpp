/*
 * Turns a clock's microseconds into callbacks. Timers sit in a map ordered by due time, and a
 * second map leads from an id to its key, so the two must change together. runOnce sleeps in poll
 * until the next timer or frame, and runDue then runs what is due; advance does the same in steps
 * by setting the manual clock. Deferred calls are drained after every timer, poll and frame.
 * Callbacks may add or cancel work while they run, so entries are taken out, copied or looked up
 * again around each call.
 */
#include "platform/time/Loop.h"

#include "platform/events/UncaughtError.h"

#include <poll.h>

#include <algorithm>
#include <cassert>
#include <thread>

namespace platform {

namespace {
Loop* g_current = nullptr;
const std::string kFrame = "frame";
const std::string kPoll = "poll";
}

LoopHandle& LoopHandle::operator=(LoopHandle&& o) noexcept
{
    // The handle's own work is dropped before it takes over the other's; zeroing the source id
    // keeps the source's destructor from cancelling what was moved.
    if (this != &o) {
        cancel();
        m_loop = o.m_loop;
        m_id = o.m_id;
        m_kind = o.m_kind;
        o.m_id = 0;
    }
    return *this;
}

void LoopHandle::cancel()
{
    // Id 0 marks an empty handle, which is why the loop's ids start at 1.
    if (m_id && m_loop)
        m_loop->cancel(m_id, m_kind);
    m_id = 0;
}

bool LoopHandle::pending() const
{
    return m_id && m_loop && m_loop->isPending(m_id, m_kind);
}

Loop::Loop(Clock& clock)
    : m_clock(clock)
    , m_manual(dynamic_cast<ManualClock*>(&clock))
{
    // This also sets the first frame, due one interval after construction.
    setFrameRate(30.0);
    g_current = this;
}

Loop::~Loop()
{
    // When a newer Loop has taken the place, it stays current.
    if (g_current == this)
        g_current = nullptr;
}

Loop& Loop::current()
{
    assert(g_current && "no Loop exists");
    return *g_current;
}

Loop* Loop::currentOrNull() { return g_current; }

int getTimer()
{
    return g_current ? static_cast<int>(g_current->clock().nowMicros() / 1000) : 0;
}

void Loop::setFrameRate(double fps)
{
    // The clamp keeps the division away from zero. At 30 fps the interval is 33333 microseconds,
    // the fraction being dropped.
    m_frameRate = std::clamp(fps, 0.01, 1000.0);
    m_frameInterval = static_cast<std::int64_t>(1'000'000.0 / m_frameRate);
    // The new rate counts from now.
    m_nextFrame = m_clock.nowMicros() + m_frameInterval;
}

Delay Loop::callLater(double ms, std::function<void()> fn)
{
    // A negative delay counts as zero; 1.5 ms becomes 1500 microseconds.
    auto due = m_clock.nowMicros() + static_cast<std::int64_t>(std::max(0.0, ms) * 1000.0);
    auto id = m_nextId++;
    m_timers.emplace(std::make_pair(due, id), Scheduled { std::move(fn) });
    m_timerKeys.emplace(id, std::make_pair(due, id));
    return Delay(this, id, LoopHandle::Kind::Call);
}

void Loop::defer(std::function<void()> fn) { m_deferred.push_back(std::move(fn)); }

Subscription Loop::onFrame(std::function<void()> fn, FramePhase phase)
{
    return m_frameHooks[static_cast<int>(phase)].addEventListener(kFrame, [f = std::move(fn)](Event&) { f(); });
}

Subscription Loop::addPoller(std::function<void()> poller)
{
    return m_pollers.addEventListener(kPoll, [p = std::move(poller)](Event&) { p(); });
}

FdWatch Loop::watchFd(int fd, short events, std::function<void(short)> fn)
{
    auto id = m_nextId++;
    m_watched.emplace(id, Watched { fd, events, std::move(fn) });
    return FdWatch(this, id, LoopHandle::Kind::Watch);
}

void Loop::setWatchEvents(const FdWatch& watch, short events)
{
    // An empty handle has no loop and ends here too.
    if (watch.m_loop != this || watch.m_kind != LoopHandle::Kind::Watch)
        return;
    if (auto it = m_watched.find(watch.m_id); it != m_watched.end())
        it->second.events = events;
}

void Loop::cancel(std::uint64_t id, LoopHandle::Kind kind)
{
    if (kind == LoopHandle::Kind::Watch) {
        m_watched.erase(id);
        return;
    }
    // The id of a timer that has already run is no longer in the map, so a late cancel does
    // nothing.
    auto it = m_timerKeys.find(id);
    if (it == m_timerKeys.end())
        return;
    m_timers.erase(it->second);
    m_timerKeys.erase(it);
}

bool Loop::isPending(std::uint64_t id, LoopHandle::Kind kind) const
{
    return kind == LoopHandle::Kind::Watch ? m_watched.count(id) > 0 : m_timerKeys.count(id) > 0;
}

void Loop::runDeferred()
{
    while (!m_deferred.empty()) {
        // The batch is moved out so that a callback can call defer without changing the vector
        // being walked. What it adds runs in another round before this method returns.
        auto batch = std::move(m_deferred);
        m_deferred.clear();
        for (auto& fn : batch)
            UncaughtError::guard(fn);
    }
}

void Loop::runTimersUntil(std::int64_t micros)
{
    while (!m_timers.empty()) {
        auto it = m_timers.begin();
        if (it->first.first > micros)
            break;
        // The function is moved out and both entries erased before the call: the callback may then
        // add or cancel timers freely, and its own handle no longer reads as pending.
        auto fn = std::move(it->second.fn);
        m_timerKeys.erase(it->first.second);
        m_timers.erase(it);
        UncaughtError::guard(fn);
        runDeferred();
    }
}

void Loop::runFrame()
{
    // Counted before the hooks run, so a tween timed in frames sees the new number.
    ++m_frameCount;
    Event frame(kFrame);
    for (auto& hooks : m_frameHooks)
        hooks.dispatchEvent(frame);
    runDeferred();
}

void Loop::poll(int waitMillis)
{
    if (!m_watched.empty()) {
        // Callbacks can add or remove watches, so the map is copied into two parallel vectors and
        // each id is looked up again before its call.
        std::vector<pollfd> fds;
        std::vector<std::uint64_t> ids;
        fds.reserve(m_watched.size());
        for (auto& [id, w] : m_watched) {
            fds.push_back(pollfd { w.fd, w.events, 0 });
            ids.push_back(id);
        }
        // On a timeout or an error n is not positive; the callbacks are skipped, but the pollers
        // below still run.
        int n = ::poll(fds.data(), fds.size(), waitMillis);
        for (std::size_t i = 0; n > 0 && i < fds.size(); ++i) {
            if (!fds[i].revents)
                continue;
            auto it = m_watched.find(ids[i]);
            if (it == m_watched.end())
                continue; // removed by an earlier callback
            // A copy, because the callback may cancel its own watch and so destroy the stored
            // function.
            auto fn = it->second.fn;
            UncaughtError::guard([&] { fn(fds[i].revents); });
        }
    } else if (waitMillis > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMillis));
    }
    Event e(kPoll);
    m_pollers.dispatchEvent(e);
    runDeferred();
}

std::int64_t Loop::nextDue() const
{
    auto due = m_nextFrame;
    if (!m_timers.empty())
        due = std::min(due, m_timers.begin()->first.first);
    return due;
}

void Loop::runDue()
{
    runDeferred();
    auto now = m_clock.nowMicros();
    runTimersUntil(now);
    if (now >= m_nextFrame) {
        // With an interval of 33333, a frame due at 100000 and now at 150000, the next would be
        // 133333, already past, so it becomes 183333 and one frame runs.
        m_nextFrame += m_frameInterval;
        if (m_nextFrame <= now) // fell behind: drop the missed frames, keep the cadence
            m_nextFrame = now + m_frameInterval;
        runFrame();
    }
}

void Loop::advance(double ms)
{
    assert(m_manual && "advance needs a ManualClock");
    auto target = m_clock.nowMicros() + static_cast<std::int64_t>(ms * 1000.0);
    poll(0);
    for (;;) {
        runDeferred();
        auto due = nextDue();
        if (due > target)
            break;
        // The clock stops at each due time, so callbacks read the time they were due; max keeps it
        // from going back for overdue work.
        m_manual->set(std::max(due, m_clock.nowMicros()));
        poll(0);
        runTimersUntil(m_clock.nowMicros());
        if (m_clock.nowMicros() >= m_nextFrame) {
            // Frames are not dropped here: from zero at 30 fps, advance(100) runs those at 33333,
            // 66666 and 99999.
            m_nextFrame += m_frameInterval;
            runFrame();
        }
    }
    m_manual->set(target);
    runDeferred();
}

void Loop::runOnce()
{
    runDeferred();
    // Rounded up to whole milliseconds, so that 1500 microseconds wait 2 ms instead of waking
    // early and spinning. Overdue work gives 0, and the cap of 100 ms bounds the sleep.
    auto wait = (nextDue() - m_clock.nowMicros() + 999) / 1000;
    poll(static_cast<int>(std::clamp<std::int64_t>(wait, 0, 100)));
    runDue();
}

void Loop::run()
{
    // A quit asked for before run is forgotten here.
    m_quit = false;
    while (!m_quit)
        runOnce();
}

}
