/*
 * Records what a table channel reports, for tests to check afterwards. ChannelEventLog subscribes
 * to house, chat and gift events on one hub and appends them to a single list, so the order across
 * the three kinds is kept. ChannelLogCapture does the same for log lines of warning level and
 * above while it lives.
 */
#include "support/ChannelEventLog.h"

#include "core/events/ChatEvent.h"
#include "core/events/GiftEvent.h"
#include "core/events/HouseEvent.h"

#include <algorithm>

namespace test {

using namespace pelorax;

ChannelEventLog::ChannelEventLog(platform::EventDispatcher& hub)
{
    // Only the types listed here are heard; a house event of another type leaves no entry, so a
    // count of 0 for it proves nothing.
    for (auto type : { HouseEvent::PONG, HouseEvent::DISCONNECTED, HouseEvent::TABLE_JOINING, HouseEvent::TABLE_JOINED,
             HouseEvent::TABLE_RECEIVED, HouseEvent::TABLE_LEFT, HouseEvent::TABLE_DESTROYED, HouseEvent::TABLE_SITDOWN,
             HouseEvent::TABLE_UNABLETOSIT, HouseEvent::TABLE_STANDUP, HouseEvent::GAMEROUND_NEW, HouseEvent::GAMEROUND_COMPLETED,
             HouseEvent::GAMEROUND_WINNERS, HouseEvent::BETTINGROUND_NEW, HouseEvent::BETTINGROUND_COMPLETED,
             HouseEvent::GAMEROUND_HAND_DEALT, HouseEvent::GAMEROUND_FLOP_DEALT, HouseEvent::GAMEROUND_TURN_DEALT,
             HouseEvent::GAMEROUND_RIVER_DEALT, HouseEvent::GAMEROUND_HAND_SHOWN, HouseEvent::PLAYER_WAITING, HouseEvent::PLAYER_ACTION })
        m_subscriptions.push_back(hub.on<HouseEvent>(type, [this](HouseEvent& e) { m_heard.push_back({ e.type(), "house", e.data, e.table }); }));
    // Chat and gift entries carry no table, so their last field is null.
    m_subscriptions.push_back(hub.on<ChatEvent>(ChatEvent::CHAT, [this](ChatEvent& e) { m_heard.push_back({ e.type(), "chat", e.data, nullptr }); }));
    for (auto type : { GiftEvent::GIFT_RECEIVED, GiftEvent::GIFTALL_RECEIVED })
        m_subscriptions.push_back(hub.on<GiftEvent>(type, [this](GiftEvent& e) { m_heard.push_back({ e.type(), "gift", e.data, nullptr }); }));
}

std::vector<std::string> ChannelEventLog::types() const
{
    std::vector<std::string> out;
    for (auto& h : m_heard)
        out.push_back(h.type);
    return out;
}

std::size_t ChannelEventLog::count(std::string_view type) const
{
    // Compares the whole type text and gives 0 for a type that was not heard.
    return static_cast<std::size_t>(std::count_if(m_heard.begin(), m_heard.end(), [&](auto& h) { return h.type == type; }));
}

ChannelLogCapture::ChannelLogCapture()
    : m_sink(platform::Log::addSink([this](platform::LogLevel level, const std::string& line) {
        if (level >= platform::LogLevel::Warning)
            m_lines.push_back(line);
    }))
{
}

// The sink holds a pointer to this object, so it must be removed before the object goes.
ChannelLogCapture::~ChannelLogCapture() { platform::Log::removeSink(m_sink); }

bool ChannelLogCapture::has(std::string_view text) const
{
    return std::any_of(m_lines.begin(), m_lines.end(), [&](auto& l) { return l.find(text) != std::string::npos; });
}

}
