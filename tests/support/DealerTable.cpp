#include "support/DealerTable.h"

namespace test {

DealerTable::DealerTable(platform::Loop& loop, platform::AmqpConnection::Params params, std::string tableId)
    : m_tableId(std::move(tableId))
{
    m_connection = platform::AmqpConnection::create(std::move(params), loop);
    m_connection->connect();
    m_in = m_connection->openChannel();
    m_out = m_connection->openChannel();
    platform::AmqpChannel::QueueOptions options;
    options.autoDelete = true;
    m_in->declareQueue("", options, [this](const std::string& queue) {
        m_in->consume(queue, "", [this](platform::AmqpMessage& m) {
            auto json = nlohmann::json::parse(m.body, nullptr, false);
            m_heard.push_back(Heard { m.exchange, m.routingKey, m.properties, m.body, json.is_discarded() ? nlohmann::json() : json });
        });
        m_in->bindQueue(queue, "poker.gametable.server", m_tableId, [this] { m_bound = true; });
    });
}

DealerTable::~DealerTable() { m_connection->close(); }

std::vector<nlohmann::json> DealerTable::heardNamed(const std::string& eventName) const
{
    std::vector<nlohmann::json> out;
    for (auto& h : m_heard)
        if (h.message.is_object() && h.message.value("eventName", "") == eventName)
            out.push_back(h.message);
    return out;
}

void DealerTable::publish(const std::string& routingKey, const std::string& body, std::optional<std::string> correlationId)
{
    platform::AmqpProperties p;
    p.contentType = "application/json";
    p.deliveryMode = 1;
    p.priority = 0;
    p.correlationId = std::move(correlationId);
    m_out->publish("poker.gametable.client", routingKey, p, body);
}

void DealerTable::tell(const nlohmann::json& message) { publish(m_tableId, message.dump(), m_tableId); }

void DealerTable::tellPlayer(const std::string& authToken, const nlohmann::json& message)
{
    auto key = m_tableId + "." + authToken;
    publish(key, message.dump(), key);
}

}
