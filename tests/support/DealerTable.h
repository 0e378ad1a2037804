#pragma once
#include "platform/net/AmqpConnection.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test {

// The game server's side of one table, played on the broker by a test: it hears what the
// players publish to "poker.gametable.server" for the table (routing key = the table id)
// and publishes table messages to "poker.gametable.client".
class DealerTable {
public:
    DealerTable(platform::Loop& loop, platform::AmqpConnection::Params params, std::string tableId);
    ~DealerTable();

    // True once its queue is bound and consumed.
    bool ready() const { return m_bound; }

    struct Heard {
        std::string exchange;
        std::string routingKey;
        platform::AmqpProperties properties;
        std::string body;
        // The body as JSON; null when it is not JSON.
        nlohmann::json message;
    };
    const std::vector<Heard>& heard() const { return m_heard; }
    // The messages heard with that eventName.
    std::vector<nlohmann::json> heardNamed(const std::string& eventName) const;

    // Publishes a body to the client exchange. The correlation id is set when given.
    void publish(const std::string& routingKey, const std::string& body, std::optional<std::string> correlationId);
    // A table message for everyone at the table: routing key and correlation id = table id.
    void tell(const nlohmann::json& message);
    // A table message for one player: routing key and correlation id = table id + "." + token.
    void tellPlayer(const std::string& authToken, const nlohmann::json& message);

private:
    std::string m_tableId;
    std::shared_ptr<platform::AmqpConnection> m_connection;
    std::shared_ptr<platform::AmqpChannel> m_in;
    std::shared_ptr<platform::AmqpChannel> m_out;
    bool m_bound { false };
    std::vector<Heard> m_heard;
};

}
