#pragma once
#include "platform/events/EventDispatcher.h"
#include "platform/events/Subscription.h"
#include "platform/time/Timer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pelorax {

class HouseEvent;
class Scenes;
class TableChannel;
class TableScreen;

// Keeps a table visit alive and finishes joining it. From TABLE_JOINING it pings every
// second; the first pong of the visit switches to every 15 s and completes the joining
// (TABLE_JOINED, then "GameTableDiscovery"). Then it counts pings that go unanswered:
// while a table screen exists, the tick that finds the last pong more than four pings
// back tells the player the connection is lost and takes them to the lobby. A link that
// closes under the table screen (CONNECTION_LOST) is declared lost at once, the same way.
// DISCONNECTED stops the timer; the ping counter runs on across visits for the whole run.
class PingHandler {
public:
    static constexpr double kJoiningPeriod = 1000;
    static constexpr double kJoinedPeriod = 15000;

    // Subscribes on the hub (the server link) to TABLE_JOINING, DISCONNECTED, PONG and
    // CONNECTION_LOST;
    // pings go out through the link's table channel.
    PingHandler(platform::EventDispatcher& hub, TableChannel& link);
    ~PingHandler();
    PingHandler(const PingHandler&) = delete;
    PingHandler& operator=(const PingHandler&) = delete;

    void start();
    void stop();
    void onPingTimer();

    bool isFirstPing() const { return m_isFirstPing; }
    // The period of the running timer, 0 while there is none.
    double period() const { return m_pingTimer ? m_pingTimer->delay() : 0; }
    std::int64_t waitingOnPing() const { return m_waitingOnPing; }
    std::int64_t lastPong() const { return m_lastPong; }

private:
    void onPong(HouseEvent& pong);
    void onConnectionLost();
    // The alert "Oops!" and the way back to the lobby.
    void declareLost(Scenes& scenes, TableScreen& table);
    void startTimer(double period);
    void dropTimer();

    TableChannel& m_link;
    bool m_isFirstPing { false };
    std::shared_ptr<platform::Timer> m_pingTimer;
    platform::Subscription m_tick;
    std::int64_t m_waitingOnPing { -1 };
    std::int64_t m_startPing { 0 };
    std::int64_t m_lastPong { 0 };
    std::vector<platform::Subscription> m_subscriptions;
};

}
