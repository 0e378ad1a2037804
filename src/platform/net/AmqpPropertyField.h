#pragma once
#include "platform/net/AmqpProperties.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// One property of the basic content header: its flag bit and how it is encoded. The
// table below lists them in wire order (flag bit 15 first), so that the writer and the
// reader walk the same list.
struct AmqpPropertyField {
    enum class Kind { Text, Octet, Timestamp, Headers };
    int bit;
    Kind kind;
    std::optional<std::string> AmqpProperties::*text { nullptr };
    std::optional<std::uint8_t> AmqpProperties::*octet { nullptr };
};

inline constexpr AmqpPropertyField kAmqpPropertyFields[] = {
    { 15, AmqpPropertyField::Kind::Text, &AmqpProperties::contentType },
    { 14, AmqpPropertyField::Kind::Text, &AmqpProperties::contentEncoding },
    { 13, AmqpPropertyField::Kind::Headers },
    { 12, AmqpPropertyField::Kind::Octet, nullptr, &AmqpProperties::deliveryMode },
    { 11, AmqpPropertyField::Kind::Octet, nullptr, &AmqpProperties::priority },
    { 10, AmqpPropertyField::Kind::Text, &AmqpProperties::correlationId },
    { 9, AmqpPropertyField::Kind::Text, &AmqpProperties::replyTo },
    { 8, AmqpPropertyField::Kind::Text, &AmqpProperties::expiration },
    { 7, AmqpPropertyField::Kind::Text, &AmqpProperties::messageId },
    { 6, AmqpPropertyField::Kind::Timestamp },
    { 5, AmqpPropertyField::Kind::Text, &AmqpProperties::type },
    { 4, AmqpPropertyField::Kind::Text, &AmqpProperties::userId },
    { 3, AmqpPropertyField::Kind::Text, &AmqpProperties::appId },
    { 2, AmqpPropertyField::Kind::Text, &AmqpProperties::clusterId },
};

}
