#pragma once
#include "platform/events/EventDispatcher.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace pelorax {
class Table;
}

namespace test {

// Hears every table event on a hub (the server link), in order: its type, its class
// ("house", "chat", "gift"), its data and, for the joining and joined events, its table.
class ChannelEventLog {
public:
    struct Heard {
        std::string type;
        std::string eventClass;
        nlohmann::json data;
        std::shared_ptr<pelorax::Table> table;
    };

    explicit ChannelEventLog(platform::EventDispatcher& hub);

    const std::vector<Heard>& heard() const { return m_heard; }
    std::vector<std::string> types() const;
    std::size_t count(std::string_view type) const;
    void clear() { m_heard.clear(); }

private:
    std::vector<Heard> m_heard;
    std::vector<platform::Subscription> m_subscriptions;
};

// Keeps the runtime log's warnings and errors while it lives.
class ChannelLogCapture {
public:
    ChannelLogCapture();
    ~ChannelLogCapture();
    const std::vector<std::string>& lines() const { return m_lines; }
    // Whether some line holds the text.
    bool has(std::string_view text) const;

private:
    int m_sink;
    std::vector<std::string> m_lines;
};

}
