/*
 * Turns numbers and strings into AMQP wire bytes and splits a received byte stream back into
 * frames. The integer helpers build on each other, high byte first; the string helpers add a
 * length prefix, and method, header and body all end in frame. In the other direction takeFrame
 * cuts one frame at a time off a buffer the caller keeps filling, and Frame reads the ids from its
 * payload.
 */
#include "support/NetAmqpFrames.h"

#include <stdexcept>

namespace test::amqp {

std::string u8(std::uint8_t v) { return std::string(1, static_cast<char>(v)); }
std::string u16(std::uint16_t v) { return { static_cast<char>(v >> 8), static_cast<char>(v) }; }
std::string u32(std::uint32_t v) { return u16(static_cast<std::uint16_t>(v >> 16)) + u16(static_cast<std::uint16_t>(v)); }
std::string u64(std::uint64_t v) { return u32(static_cast<std::uint32_t>(v >> 32)) + u32(static_cast<std::uint32_t>(v)); }
// The length goes into a single octet, so s may have at most 255 bytes.
std::string shortStr(std::string_view s) { return u8(static_cast<std::uint8_t>(s.size())) + std::string(s); }
std::string longStr(std::string_view s) { return u32(static_cast<std::uint32_t>(s.size())) + std::string(s); }

// The entries are joined first because the prefix counts their bytes, not their number: { "a", "b"
// } encodes to 8 bytes (1 + 1 + 1 + 4 + 1), so the table starts with 00 00 00 08.
std::string table(std::initializer_list<std::pair<std::string_view, std::string_view>> entries)
{
    std::string body;
    for (auto& [name, value] : entries)
        body += shortStr(name) + "S" + longStr(value);
    return longStr(body);
}

// longStr supplies both the size field and the payload. frame(1, 0, "ab") gives 01, 00 00, 00 00
// 00 02, 61 62, CE: ten bytes.
std::string frame(std::uint8_t type, std::uint16_t channel, std::string_view payload)
{
    return u8(type) + u16(channel) + longStr(payload) + "\xCE";
}

std::string method(std::uint16_t channel, std::uint16_t classId, std::uint16_t methodId, std::string_view args)
{
    return frame(1, channel, u16(classId) + u16(methodId) + std::string(args));
}

std::string header(std::uint16_t channel, std::uint64_t bodySize, std::uint16_t flags, std::string_view props)
{
    return frame(2, channel, u16(60) + u16(0) + u64(bodySize) + u16(flags) + std::string(props));
}

std::string body(std::uint16_t channel, std::string_view bytes) { return frame(3, channel, bytes); }

std::uint16_t Frame::classId() const { return NetAmqpReader(payload).shortInt(); }

std::uint16_t Frame::methodId() const
{
    NetAmqpReader r(payload);
    // Skips the class id, which comes first in the payload.
    r.shortInt();
    return r.shortInt();
}

std::optional<Frame> takeFrame(std::string& bytes)
{
    // Type (1), channel (2) and size (4) must be there before the size can be read.
    if (bytes.size() < 7)
        return std::nullopt;
    NetAmqpReader r(bytes);
    Frame f;
    f.type = r.octet();
    f.channel = r.shortInt();
    auto size = r.longInt();
    // Seven bytes of head plus the end octet: a payload of 4 needs 12 bytes. Until then the buffer
    // stays untouched, so the caller can append more and try again.
    if (bytes.size() < 8 + std::size_t(size))
        return std::nullopt;
    if (static_cast<unsigned char>(bytes[7 + size]) != 0xCE)
        throw std::runtime_error("the client sent a frame without its end octet");
    f.payload = bytes.substr(7, size);
    bytes.erase(0, 8 + std::size_t(size));
    return f;
}

}
