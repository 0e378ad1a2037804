#include "core/NotificationHandler.h"

#include "core/Scenes.h"
#include "core/debug/Utils.h"
#include "core/events/GameEvent.h"
#include "core/events/HouseEvent.h"
#include "core/events/NotificationHandleEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "core/stores/ReplyNumbers.h"
#include "platform/device/NativeAlert.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"

namespace pelorax {

using R = ReplyFields;

NotificationHandler::NotificationHandler(Server& server, PlayerStore& players)
    : m_server(server)
    , m_players(players)
{
    m_subscriptions.push_back(
        m_server.addEventListener(GameEvent::LOGIN_SUCCESS, [this](platform::Event&) { onLoginSuccess(); }));
    m_subscriptions.push_back(m_server.on<GameEvent>(GameEvent::NOTIFICATION_GET,
        [this](GameEvent& e) { onNotification(e.data); }));
    m_subscriptions.push_back(m_server.on<NotificationHandleEvent>(GameEvent::NOTIFICATION_HANDLE,
        [this](NotificationHandleEvent& e) { onAcknowledged(e.notificationId); }));
    m_subscriptions.push_back(m_server.on<NotificationHandleEvent>(GameEvent::NOTIFICATION_HANDLE_FAIL,
        [this](NotificationHandleEvent& e) { onAcknowledgementFailed(e.notificationId); }));
    m_subscriptions.push_back(m_server.addEventListener(GameEvent::RECEIVE_PLAYERPURCHASE,
        [this](platform::Event&) { updateNotifications(); }));
    m_subscriptions.push_back(m_server.on<HouseEvent>(HouseEvent::GAMEROUND_WINNERS,
        [this](HouseEvent& e) { onWinners(e.data); }));
}

NotificationHandler::~NotificationHandler() = default;

double NotificationHandler::now() const { return platform::Loop::current().nowMillis(); }

void NotificationHandler::close(Wait wait)
{
    m_wait = wait;
    m_waitingSince = now();
}

void NotificationHandler::onLoginSuccess()
{
    // One timer per run at a time: a new login replaces the previous one.
    if (m_notificationTimer)
        m_notificationTimer->stop();
    m_tick.reset();
    m_notificationTimer = std::make_unique<platform::Timer>(kFirstPollMillis);
    m_tick = m_notificationTimer->addEventListener(platform::TimerEvent::TIMER, [this](platform::Event&) { onTick(); });
    m_notificationTimer->start();
}

void NotificationHandler::onTick()
{
    if (m_wait == Wait::Poll || m_wait == Wait::Acknowledgement) {
        if (now() - m_waitingSince < kPollPeriodMillis)
            return;
        // The server link never answered: no reply will come any more.
        auto line = std::string("NotificationHandler: no answer to the last ")
            + (m_wait == Wait::Poll ? "poll" : "acknowledgement") + " within a polling period; polling again";
        platform::Log::warning(line);
        Utils::debugWarn(line);
        m_wait = Wait::None;
        m_gateClosed = false;
        m_pollAgain = false;
    }
    updateNotifications();
}

void NotificationHandler::updateNotifications()
{
    if (m_gateClosed || m_wait == Wait::Player || !m_server.isLoggedIn())
        return;
    // The gate is open but a follow-up poll or an acknowledgement is under way: polling
    // now would be a second request at once. The trigger polls when the chain ends.
    if (m_wait != Wait::None) {
        m_pollAgain = true;
        return;
    }
    poll(true);
}

void NotificationHandler::poll(bool gated)
{
    if (!m_server.isLoggedIn()) {
        m_wait = Wait::None;
        m_gateClosed = false;
        return;
    }
    if (gated) {
        m_gateClosed = true;
        if (m_notificationTimer) {
            m_notificationTimer->reset();
            m_notificationTimer->setDelay(kPollPeriodMillis);
            m_notificationTimer->start();
        }
    }
    close(Wait::Poll);
    m_server.getNotification();
}

void NotificationHandler::chainEnded(bool keepTrigger)
{
    m_wait = Wait::None;
    m_gateClosed = false;
    bool again = m_pollAgain && keepTrigger;
    m_pollAgain = false;
    if (again)
        updateNotifications();
}

void NotificationHandler::acknowledge(const std::string& id)
{
    close(Wait::Acknowledgement);
    m_server.handleNotification(id);
}

bool NotificationHandler::show(const PopUpMaker& maker, const nlohmann::json& notification)
{
    auto* scenes = Scenes::current();
    auto* stage = scenes ? scenes->getStage() : nullptr;
    auto popUp = maker && stage ? maker(notification) : nullptr;
    if (!popUp) {
        auto line = "NotificationHandler: no pop-up to show notification " + notification.dump();
        platform::Log::warning(line);
        Utils::debugWarn(line);
        return false;
    }
    stage->addChild(popUp);
    return true;
}

void NotificationHandler::onNotification(const nlohmann::json& notification)
{
    auto id = R::text(R::field(notification, "id"));
    m_current = id;
    if (id.empty()) {
        chainEnded();
        return;
    }
    auto type = ReplyNumbers::whole(R::field(notification, "type"));
    switch (type.value_or(-1)) {
    case 0:
    case 3:
        // The pop-up acknowledges when the player answers it; until then no poll.
        if (show(*type == 0 ? m_popUps.buddiesRequest : m_popUps.achievementMsgs, notification)) {
            close(Wait::Player);
            m_gateClosed = true;
            m_pollAgain = false;
        } else {
            chainEnded();
        }
        break;
    case 4:
        platform::NativeAlert::show("Level Up",
            "Congratulations! You have just reached a new Level!\nYou are now at level "
                + m_players.getLocalPlayer()->getStatusLevelStr() + "!",
            { "OK" });
        acknowledge(id);
        break;
    case 6:
        close(Wait::Acknowledgement);
        m_server.acceptNotification(id, false);
        break;
    case 11:
    case 12:
        m_server.updateBuddies();
        show(*type == 11 ? m_popUps.buddiesAccepted : m_popUps.buddiesDecline, notification);
        acknowledge(id);
        break;
    case 13:
        m_server.updateBuddies();
        acknowledge(id);
        break;
    case 1:
    case 2:
    case 7:
    case 14:
    case 15:
    case 16:
    case 17:
        // Kinds this client does not act on: nothing is sent, and the next trigger polls.
        chainEnded();
        break;
    default:
        acknowledge(id);
        break;
    }
}

bool NotificationHandler::isCurrent(const std::string& id) const { return !id.empty() && id == m_current; }

void NotificationHandler::onAcknowledged(const std::string& id)
{
    if (isCurrent(id)) {
        m_current.clear();
        // The gate opens and the next notification is fetched at once.
        m_gateClosed = false;
        poll(false);
        return;
    }
    // A repeated acknowledgement (the answer pop-ups' close) or a late one. With nothing
    // under way it fetches as any acknowledgement does; otherwise the request under way,
    // or the pop-up waiting for its player, leads on, and fetching now would run two polls
    // at once or show the waiting notification a second time.
    if (m_wait != Wait::None) {
        platform::Log::info("NotificationHandler: an answer for notification " + (id.empty() ? std::string("(none)") : id)
            + ", which is not the one being handled, waits for nothing");
        return;
    }
    m_gateClosed = false;
    poll(false);
}

void NotificationHandler::onAcknowledgementFailed(const std::string& id)
{
    if (!isCurrent(id))
        return;
    // Nothing is shown; the queue moves on: the gate opens and the next trigger polls
    // again (and fetches this notification once more). A trigger that came meanwhile
    // does not poll at once, so that a failing server is not asked again and again.
    m_current.clear();
    if (m_wait == Wait::Acknowledgement || m_wait == Wait::Player)
        chainEnded(false);
}

void NotificationHandler::onWinners(const nlohmann::json& message)
{
    int seat = m_players.getLocalPlayer()->getSeatNumber();
    if (seat == 0)
        return;
    const auto& pots = R::field(message, "pots");
    if (!pots.is_array())
        return;
    for (const auto& pot : pots) {
        const auto& winners = R::field(pot, "winners");
        if (!winners.is_array())
            continue;
        for (const auto& winner : winners)
            if (ReplyNumbers::toInt(winner, -1) == seat) {
                updateNotifications();
                return;
            }
    }
}

}
