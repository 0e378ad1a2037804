#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/NetAmqpReader.h"

namespace test {

// Builds and reads AMQP 0-8 frames byte by byte for tests that play the broker, kept
// apart from the client's own codec so that the two check each other.
namespace amqp {

std::string u8(std::uint8_t v);
std::string u16(std::uint16_t v);
std::string u32(std::uint32_t v);
std::string u64(std::uint64_t v);
std::string shortStr(std::string_view s);
std::string longStr(std::string_view s);
// A table with long string entries.
std::string table(std::initializer_list<std::pair<std::string_view, std::string_view>> entries);
std::string frame(std::uint8_t type, std::uint16_t channel, std::string_view payload);
std::string method(std::uint16_t channel, std::uint16_t classId, std::uint16_t methodId, std::string_view args = {});
// A content header of the basic class with the given flags and encoded properties.
std::string header(std::uint16_t channel, std::uint64_t bodySize, std::uint16_t flags = 0, std::string_view props = {});
std::string body(std::uint16_t channel, std::string_view bytes);

struct Frame {
    std::uint8_t type { 0 };
    std::uint16_t channel { 0 };
    std::string payload;
    std::uint16_t classId() const;
    std::uint16_t methodId() const;
};
// Takes one whole frame off the front of `bytes`, if one is there.
std::optional<Frame> takeFrame(std::string& bytes);

}
}
