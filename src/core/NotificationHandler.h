#pragma once
#include "platform/events/Subscription.h"
#include "platform/time/Timer.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
}

namespace pelorax {

class PlayerStore;
class Server;

// Fetches the player's notifications from the server one at a time: 10 s after login,
// then every 5 minutes, and at once after a store-item purchase, a pot the local player
// won or a validated chip purchase. Each notification is acted on by its type (a pop-up,
// a native alert, or nothing visible) and acknowledged; a successful acknowledgement
// opens the poll gate and fetches the next one at once, until a reply carries none.
//
// The gate: a poll made by a trigger closes it, and it opens again when a poll finds
// nothing, when an acknowledgement succeeds or fails, and when a notification needs no
// answer; a trigger that finds it closed is dropped. The follow-up poll after an
// acknowledgement leaves it open, so a trigger that comes meanwhile is not lost; but one
// request goes at a time: such a trigger polls once the chain of notifications ends. While
// a pop-up waits for the player's answer the gate stays closed, and an acknowledgement
// that is not for the notification being handled (the answer pop-ups acknowledge theirs a
// second time when closed) fetches only when nothing else is under way, so that the
// waiting notification is never fetched and shown twice. A poll or acknowledgement that
// the server link never answered (a 401 logs the player out without one) stops nothing:
// the tick a whole polling period later polls again.
class NotificationHandler {
public:
    static constexpr double kFirstPollMillis = 10000;
    static constexpr double kPollPeriodMillis = 300000;

    // The pop-ups of the lobby and player screens, each made with the whole notification
    // and put on top of the stage. A pop-up acknowledges its notification itself.
    using PopUpMaker = std::function<std::shared_ptr<platform::DisplayObject>(const nlohmann::json& notification)>;
    struct PopUps {
        PopUpMaker buddiesRequest;  // type 0
        PopUpMaker achievementMsgs; // type 3
        PopUpMaker buddiesAccepted; // type 11
        PopUpMaker buddiesDecline;  // type 12
    };

    NotificationHandler(Server& server, PlayerStore& players);
    ~NotificationHandler();
    NotificationHandler(const NotificationHandler&) = delete;
    NotificationHandler& operator=(const NotificationHandler&) = delete;

    // Polls now unless the gate is closed (or nobody is logged in); the timer's next tick
    // then comes a whole period from now.
    void updateNotifications();

    PopUps& popUps() { return m_popUps; }
    // Whether a poll, an acknowledgement or a player's answer is under way.
    bool isWaitingOnNotification() const { return m_wait != Wait::None; }

private:
    enum class Wait { None, Poll, Acknowledgement, Player };

    void onLoginSuccess();
    void onTick();
    void onNotification(const nlohmann::json& notification);
    // The answer to an acknowledgement of the notification with that id. Only the answer
    // for the notification being handled moves the gate or fetches the next.
    void onAcknowledged(const std::string& id);
    void onAcknowledgementFailed(const std::string& id);
    bool isCurrent(const std::string& id) const;
    void onWinners(const nlohmann::json& message);
    void acknowledge(const std::string& id);
    // Sends the poll; `gated` closes the gate and restarts the timer, a follow-up does neither.
    void poll(bool gated);
    // Nothing is under way any more: a trigger that came meanwhile polls now.
    void chainEnded(bool keepTrigger = true);
    // Puts the pop-up on the stage; false when there is none to show.
    bool show(const PopUpMaker& maker, const nlohmann::json& notification);
    void close(Wait wait);
    double now() const;

    Server& m_server;
    PlayerStore& m_players;
    PopUps m_popUps;
    std::unique_ptr<platform::Timer> m_notificationTimer;
    Wait m_wait { Wait::None };
    bool m_gateClosed { false };
    // A trigger came while the gate was open but a request was under way.
    bool m_pollAgain { false };
    // The id of the notification last fetched, until an acknowledgement of it succeeds.
    std::string m_current;
    double m_waitingSince { 0 };
    std::vector<platform::Subscription> m_subscriptions;
    platform::Subscription m_tick;
};

}
