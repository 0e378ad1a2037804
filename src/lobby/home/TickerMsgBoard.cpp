/*
 * Fetches the news texts and runs them as an endless scroll. setTickerData subscribes to both the
 * reply and its failure before it sends the request, and both ways end in onTickerData, which sets
 * the text, works out the stops from its width and calls scroll. From then on the end of each pass
 * starts the next one, until stopScrolling drops the listener and the tweens.
 */
#include "lobby/home/TickerMsgBoard.h"

#include "core/Constants.h"
#include "core/Game.h"
#include "core/TweenManager.h"
#include "core/events/GameEvent.h"
#include "core/events/RequestFailedEvent.h"
#include "core/server/Server.h"

#include <nlohmann/json.hpp>

namespace pelorax {

TickerMsgBoard::TickerMsgBoard()
    : MovieClip("TickerMsgBoard")
{
    stop();
    tickerText1 = getChildByName<platform::TextField>("tickerText1");
    tickerText2 = getChildByName<platform::TextField>("tickerText2");
    if (tickerText1)
        m_homeX = tickerText1->x();
}

TickerMsgBoard::~TickerMsgBoard() { stopScrolling(); }

void TickerMsgBoard::setTickerData()
{
    setVisible(false);
    auto* game = Game::getInstance();
    if (!game)
        return;
    auto& server = game->getServer();
    m_reply = server.on<GameEvent>(GameEvent::RECEIVE_TICKERDATA, [this](GameEvent& e) { onTickerData(e.data); });
    // A request that fails leaves no news to wait for: the welcome line runs instead.
    m_failed = server.onRequestFailed({ GameEvent::RECEIVE_TICKERDATA }, [this](RequestFailedEvent&) { onTickerData(nullptr); });
    server.tickerData();
}

std::string TickerMsgBoard::tickerText(const nlohmann::json& reply)
{
    std::string text;
    auto list = reply.is_object() ? reply.find("MobileTickerMessages") : reply.end();
    if (list != reply.end() && list->is_array())
        for (const auto& message : *list) {
            // A message without a text msg still adds its separator, so the welcome line comes
            // only when the list has no entries.
            auto msg = message.is_object() ? message.find("msg") : message.end();
            text += (msg != message.end() && msg->is_string() ? msg->get<std::string>() : std::string()) + std::string(kSeparator);
        }
    if (text.empty())
        text = std::string(kWelcome) + std::string(kSeparator);
    return text;
}

void TickerMsgBoard::onTickerData(const nlohmann::json& reply)
{
    if (!tickerText1 || !tickerText2)
        return;
    // A new reply replaces the running scroll rather than running beside it.
    stopScrolling();
    std::string text = std::string(kSeparator) + tickerText(reply);
    for (auto& field : { tickerText1, tickerText2 }) {
        field->setWordWrap(false);
        field->setMultiline(false);
        field->setAutoSize(platform::TextField::AutoSize::Left);
        field->setText(text);
    }
    // The stops come from where the first copy stands in the layout, not from where a
    // running scroll has taken it.
    m_start = m_homeX;
    double width = tickerText1->width();
    // From a home of 10 and a width of 600 the stops are -640, 10 and 660: both copies travel 650,
    // and the second ends where the first began.
    m_left = m_start - width - kGap;
    m_right = m_start + width + kGap;
    setVisible(true);
    scroll();
}

void TickerMsgBoard::stopScrolling()
{
    // The listener goes first, so that taking the tweens away cannot start another pass.
    m_slideEnd.reset();
    for (auto* slide : { &m_slide1, &m_slide2 })
        if (*slide) {
            TweenManager::removeTween(*slide);
            slide->reset();
        }
}

void TickerMsgBoard::scroll()
{
    auto slide = [](const std::shared_ptr<platform::TextField>& field, double from, double to) {
        return TweenManager::addTween(std::make_shared<platform::Tween>(
            field, "x", &platform::Easing::linear, from, to, field->width() / Constants::tickerSpd));
    };
    m_slide1 = slide(tickerText1, m_start, m_left);
    m_slide2 = slide(tickerText2, m_right, m_start);
    // Both copies bear the same text, so putting them back at their starts shows no jump.
    // Listening to one of the two gives one restart a pass.
    m_slideEnd = m_slide2->addEventListener(platform::TweenEvent::MOTION_FINISH, [this](platform::Event&) { scroll(); });
}

}
