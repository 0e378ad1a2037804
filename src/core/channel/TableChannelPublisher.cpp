/*
 * Opens a channel of its own on the given connection when constructed, then sends each body
 * unchanged with the same fixed properties and passes the channel's answer back to the caller.
 */
#include "core/channel/TableChannelPublisher.h"

namespace pelorax {

TableChannelPublisher::TableChannelPublisher(platform::AmqpConnection& connection, std::string exchange)
    : m_exchange(std::move(exchange))
    , m_channel(connection.openChannel())
{
}

bool TableChannelPublisher::publish(const std::string& routingKey, std::string_view body)
{
    platform::AmqpProperties properties;
    properties.contentType = "application/json";
    properties.deliveryMode = 1;
    properties.priority = 0;
    properties.correlationId = routingKey;
    return m_channel->publish(m_exchange, routingKey, properties, body);
}

}
