#pragma once
#include "platform/net/AmqpProperties.h"

#include <cstdint>
#include <string>

namespace platform {

// One delivery from the broker, its body reassembled from the body frames.
struct AmqpMessage {
    std::string consumerTag;
    std::uint64_t deliveryTag { 0 };
    bool redelivered { false };
    std::string exchange;
    std::string routingKey;
    AmqpProperties properties;
    std::string body;
};

}
