#include "core/channel/PingHandler.h"

#include "core/Scenes.h"
#include "core/TableScreen.h"
#include "core/channel/TableChannel.h"
#include "core/events/HouseEvent.h"

namespace pelorax {

PingHandler::PingHandler(platform::EventDispatcher& hub, TableChannel& link)
    : m_link(link)
{
    m_subscriptions.push_back(hub.on<HouseEvent>(HouseEvent::TABLE_JOINING, [this](HouseEvent&) { start(); }));
    m_subscriptions.push_back(hub.on<HouseEvent>(HouseEvent::DISCONNECTED, [this](HouseEvent&) { stop(); }));
    m_subscriptions.push_back(hub.on<HouseEvent>(HouseEvent::PONG, [this](HouseEvent& e) { onPong(e); }));
    m_subscriptions.push_back(hub.on<HouseEvent>(HouseEvent::CONNECTION_LOST, [this](HouseEvent&) { onConnectionLost(); }));
}

PingHandler::~PingHandler()
{
    m_tick.reset();
    if (m_pingTimer)
        m_pingTimer->stop();
}

void PingHandler::start()
{
    m_isFirstPing = true;
    dropTimer();
    startTimer(kJoiningPeriod);
    m_startPing = m_waitingOnPing;
    ++m_waitingOnPing;
    // Sent before the link exists, so it never reaches the server: the first tick's does.
    m_link.sendPing(m_startPing);
}

void PingHandler::stop() { dropTimer(); }

void PingHandler::onPingTimer()
{
    // The connection counts as lost only while a table screen exists.
    auto* scenes = Scenes::current();
    auto* table = scenes ? scenes->getGameUI() : nullptr;
    if (table && m_lastPong + 4 < m_waitingOnPing) {
        declareLost(*scenes, *table);
        return;
    }
    ++m_waitingOnPing;
    m_link.sendPing(m_waitingOnPing);
}

void PingHandler::onConnectionLost()
{
    // While a table is still being found, the finding ends the visit with its own result.
    auto* scenes = Scenes::current();
    auto* table = scenes ? scenes->getGameUI() : nullptr;
    if (table && !scenes->findingTable())
        declareLost(*scenes, *table);
}

void PingHandler::declareLost(Scenes& scenes, TableScreen& table)
{
    scenes.onTimeOutMsg("Oops!", "It looks like you've lost your network connection.");
    table.backToLobby();
}

void PingHandler::onPong(HouseEvent& pong)
{
    m_lastPong = m_waitingOnPing;
    if (!m_isFirstPing)
        return;
    auto seq = pong.data.is_object() ? pong.data.find("seqNum") : pong.data.end();
    if (seq == pong.data.end() || !seq->is_number() || seq->get<double>() < static_cast<double>(m_startPing))
        return;
    m_isFirstPing = false;
    dropTimer();
    startTimer(kJoinedPeriod);
    m_link.notifyTableJoined();
}

void PingHandler::startTimer(double period)
{
    m_pingTimer = std::make_shared<platform::Timer>(period);
    m_tick = m_pingTimer->addEventListener(platform::TimerEvent::TIMER, [this](platform::Event&) { onPingTimer(); });
    m_pingTimer->start();
}

void PingHandler::dropTimer()
{
    m_tick.reset();
    if (!m_pingTimer)
        return;
    m_pingTimer->stop();
    // The timer may be the one ticking right now (a lost connection that ends the visit):
    // it goes once its tick is over.
    if (auto* loop = platform::Loop::currentOrNull())
        loop->defer([timer = std::move(m_pingTimer)] {});
    m_pingTimer.reset();
}

}
