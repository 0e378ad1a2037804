#pragma once
#include "platform/events/EventDispatcher.h"
#include "platform/time/Clock.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform {

class Loop;

// A pending one-shot call or a watched file descriptor. Destroying or cancelling the
// handle drops it.
class LoopHandle {
public:
    enum class Kind { Call, Watch };
    LoopHandle() = default;
    LoopHandle(Loop* loop, std::uint64_t id, Kind kind)
        : m_loop(loop)
        , m_id(id)
        , m_kind(kind)
    {
    }
    ~LoopHandle() { cancel(); }
    LoopHandle(LoopHandle&& o) noexcept
        : m_loop(o.m_loop)
        , m_id(o.m_id)
        , m_kind(o.m_kind)
    {
        o.m_id = 0;
    }
    LoopHandle& operator=(LoopHandle&& o) noexcept;
    LoopHandle(const LoopHandle&) = delete;
    LoopHandle& operator=(const LoopHandle&) = delete;

    void cancel();
    bool pending() const;

private:
    friend class Loop;
    Loop* m_loop { nullptr };
    std::uint64_t m_id { 0 };
    Kind m_kind { Kind::Call };
};
using Delay = LoopHandle;
using FdWatch = LoopHandle;

// The one loop of the program. Each turn it polls the network, runs due timers in due
// order, runs deferred calls, then frames: the frame hooks (clips, tweens) and a render.
// With a ManualClock, advance(ms) runs every timer and frame that falls due, in order.
class Loop {
public:
    explicit Loop(Clock& clock);
    ~Loop();
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    // The loop of this program; set by the constructor, cleared by the destructor.
    static Loop& current();
    static Loop* currentOrNull();

    Clock& clock() const { return m_clock; }
    double nowMillis() const { return m_clock.nowMillis(); }
    std::int64_t wallMillis() const { return m_clock.wallMillis(); }

    double frameRate() const { return m_frameRate; }
    void setFrameRate(double fps);
    std::uint64_t frameCount() const { return m_frameCount; }

    // Runs fn once after ms milliseconds.
    [[nodiscard]] Delay callLater(double ms, std::function<void()> fn);
    // Runs fn on the next turn of the loop, before timers due then.
    void defer(std::function<void()> fn);

    // Called once a frame, in subscription order. Phases run in order: clips, then
    // enterFrame listeners and tweens, then the render.
    enum class FramePhase { Clips = 0, Update = 1, Render = 2 };
    [[nodiscard]] Subscription onFrame(std::function<void()> fn, FramePhase phase = FramePhase::Update);

    // Polled without blocking once a turn, before timers (network clients drain here).
    [[nodiscard]] Subscription addPoller(std::function<void()> poller);
    // Calls fn with the returned poll(2) events whenever fd is ready for `events`
    // (POLLIN, POLLOUT). The loop sleeps in poll(2) on every watched descriptor.
    [[nodiscard]] FdWatch watchFd(int fd, short events, std::function<void(short revents)> fn);
    void setWatchEvents(const FdWatch& watch, short events);

    // Drives a manual clock: every timer and frame due until now + ms, in due order.
    void advance(double ms);
    // Runs one turn on the system clock, sleeping in the pollers until something is due.
    void runOnce();
    void run();
    void quit() { m_quit = true; }
    bool quitting() const { return m_quit; }

    // Runs only the work that is due now (network, deferred calls, timers, a frame if due).
    void runDue();

private:
    friend class LoopHandle;
    struct Scheduled {
        std::function<void()> fn;
    };
    struct Watched {
        int fd;
        short events;
        std::function<void(short)> fn;
    };
    void cancel(std::uint64_t id, LoopHandle::Kind kind);
    bool isPending(std::uint64_t id, LoopHandle::Kind kind) const;
    void runFrame();
    void poll(int waitMillis);
    void runDeferred();
    void runTimersUntil(std::int64_t micros);
    std::int64_t nextDue() const;

    Clock& m_clock;
    ManualClock* m_manual;
    double m_frameRate { 30.0 };
    std::int64_t m_frameInterval { 0 };
    std::int64_t m_nextFrame { 0 };
    std::uint64_t m_frameCount { 0 };
    // Due time and sequence number give a strict order among timers due at once.
    std::map<std::pair<std::int64_t, std::uint64_t>, Scheduled> m_timers;
    std::map<std::uint64_t, std::pair<std::int64_t, std::uint64_t>> m_timerKeys;
    std::uint64_t m_nextId { 1 };
    std::vector<std::function<void()>> m_deferred;
    EventDispatcher m_frameHooks[3];
    EventDispatcher m_pollers;
    std::map<std::uint64_t, Watched> m_watched;
    bool m_quit { false };
};

// Milliseconds since the loop started, as the runtime's getTimer gives them.
int getTimer();

}
