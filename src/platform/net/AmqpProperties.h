#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The basic-class content properties of a message; absent ones are not sent. The
// headers table is not kept: the broker may send one, the client never needs it.
struct AmqpProperties {
    std::optional<std::string> contentType;
    std::optional<std::string> contentEncoding;
    std::optional<std::uint8_t> deliveryMode;
    std::optional<std::uint8_t> priority;
    std::optional<std::string> correlationId;
    std::optional<std::string> replyTo;
    std::optional<std::string> expiration;
    std::optional<std::string> messageId;
    std::optional<std::uint64_t> timestamp;
    std::optional<std::string> type;
    std::optional<std::string> userId;
    std::optional<std::string> appId;
    std::optional<std::string> clusterId;
};

}
