#pragma once
#include "platform/net/AmqpConnection.h"

#include <memory>
#include <string>
#include <string_view>

namespace pelorax {

// The publish side of a table visit: a channel of its own on the visit's connection that
// publishes to the exchange with the content type "application/json", delivery mode 1,
// priority 0 and the routing key as correlation id, nothing else. Messages handed over
// before the channel is open are held, in order, up to 100, and go out when it opens. The
// exchange belongs to the game server and is never declared.
class TableChannelPublisher {
public:
    TableChannelPublisher(platform::AmqpConnection& connection, std::string exchange);

    // False when the message cannot go (the link is broken or the hold is full); the
    // channel logs why.
    bool publish(const std::string& routingKey, std::string_view body);

private:
    std::string m_exchange;
    std::shared_ptr<platform::AmqpChannel> m_channel;
};

}
