#pragma once
#include "platform/net/AmqpProperties.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Appends AMQP 0-8 frames to an output buffer in place: a frame is begun, its payload
// written, and its size patched in when it ends, so nothing is built twice. A short
// string longer than 255 bytes cannot be sent; it marks the writer failed.
class AmqpWireWriter {
public:
    explicit AmqpWireWriter(std::string& out)
        : m_out(out)
    {
    }

    bool ok() const { return m_ok; }

    void beginFrame(std::uint8_t type, std::uint16_t channel);
    void endFrame();
    // A method frame's start: class and method ids.
    void beginMethod(std::uint16_t channel, std::uint16_t classId, std::uint16_t methodId);

    void octet(std::uint8_t v) { m_out.push_back(static_cast<char>(v)); }
    void shortInt(std::uint16_t v);
    void longInt(std::uint32_t v);
    void longLong(std::uint64_t v);
    void shortString(std::string_view s);
    void longString(std::string_view s);
    void bytes(std::string_view s) { m_out.append(s); }
    // One table entry holding a long string; a table is its long byte size and entries.
    void stringEntry(std::string_view name, std::string_view value);
    std::size_t beginTable();
    void endTable(std::size_t start);
    void emptyTable() { longInt(0); }

    // The content header of the basic class: body size and the present properties.
    void contentHeader(std::uint16_t channel, std::uint64_t bodySize, const AmqpProperties& p);

    static constexpr std::uint8_t kFrameEnd = 0xCE;

private:
    void patchLong(std::size_t at, std::uint32_t v);

    std::string& m_out;
    std::size_t m_frameStart { 0 };
    bool m_ok { true };
};

}
