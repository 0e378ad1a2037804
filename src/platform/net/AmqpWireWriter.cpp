/*
 * Appends each value big-endian to the string the caller owns. A size that is not known yet goes
 * out as zero and is patched once the bytes behind it are written. The open frame's start sits in
 * one member, so frames cannot nest and each beginFrame needs its endFrame before the next. A
 * table's start goes back to the caller instead, so tables can lie inside one another and inside a
 * frame.
 */
#include "platform/net/AmqpWireWriter.h"

#include "platform/net/AmqpPropertyField.h"

namespace platform {

void AmqpWireWriter::beginFrame(std::uint8_t type, std::uint16_t channel)
{
    m_frameStart = m_out.size();
    octet(type);
    shortInt(channel);
    longInt(0); // size, patched by endFrame
}

void AmqpWireWriter::endFrame()
{
    // The size sits at offset 3, after the type octet and the two channel bytes, and leaves out
    // the 7 header bytes. A method frame with just its two ids is 11 bytes long here, so 4 is
    // patched in. This must come before the end octet, which the size does not count either.
    patchLong(m_frameStart + 3, static_cast<std::uint32_t>(m_out.size() - m_frameStart - 7));
    octet(kFrameEnd);
}

void AmqpWireWriter::beginMethod(std::uint16_t channel, std::uint16_t classId, std::uint16_t methodId)
{
    beginFrame(1, channel);
    shortInt(classId);
    shortInt(methodId);
}

void AmqpWireWriter::shortInt(std::uint16_t v)
{
    char b[2] = { static_cast<char>(v >> 8), static_cast<char>(v) };
    m_out.append(b, 2);
}

void AmqpWireWriter::longInt(std::uint32_t v)
{
    char b[4] = { static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v) };
    m_out.append(b, 4);
}

void AmqpWireWriter::longLong(std::uint64_t v)
{
    longInt(static_cast<std::uint32_t>(v >> 32));
    longInt(static_cast<std::uint32_t>(v));
}

void AmqpWireWriter::shortString(std::string_view s)
{
    // The length has one octet, so 256 would be cast to 0 with the bytes still following. Writing
    // an empty string keeps the output well formed while ok() turns false for good.
    if (s.size() > 255) {
        m_ok = false;
        s = s.substr(0, 0);
    }
    octet(static_cast<std::uint8_t>(s.size()));
    m_out.append(s);
}

void AmqpWireWriter::longString(std::string_view s)
{
    longInt(static_cast<std::uint32_t>(s.size()));
    m_out.append(s);
}

void AmqpWireWriter::stringEntry(std::string_view name, std::string_view value)
{
    shortString(name);
    octet('S');
    longString(value);
}

std::size_t AmqpWireWriter::beginTable()
{
    auto at = m_out.size();
    longInt(0);
    return at;
}

void AmqpWireWriter::endTable(std::size_t start)
{
    // The size leaves out its own four bytes: one entry "a" = "b" takes 2 + 1 + 5 bytes, so 8 is
    // patched in.
    patchLong(start, static_cast<std::uint32_t>(m_out.size() - start - 4));
}

void AmqpWireWriter::patchLong(std::size_t at, std::uint32_t v)
{
    m_out[at] = static_cast<char>(v >> 24);
    m_out[at + 1] = static_cast<char>(v >> 16);
    m_out[at + 2] = static_cast<char>(v >> 8);
    m_out[at + 3] = static_cast<char>(v);
}

void AmqpWireWriter::contentHeader(std::uint16_t channel, std::uint64_t bodySize, const AmqpProperties& p)
{
    beginFrame(2, channel);
    shortInt(60); // basic
    shortInt(0); // weight
    longLong(bodySize);
    using Kind = AmqpPropertyField::Kind;
    // The flags go out ahead of the values, hence two passes over the same table. Both must test
    // presence alike, or a flag would stand without its value.
    std::uint16_t flags = 0;
    for (auto& f : kAmqpPropertyFields) {
        bool present = (f.kind == Kind::Text && (p.*f.text).has_value()) || (f.kind == Kind::Octet && (p.*f.octet).has_value())
            || (f.kind == Kind::Timestamp && p.timestamp.has_value());
        if (present)
            flags |= static_cast<std::uint16_t>(1u << f.bit);
    }
    shortInt(flags);
    for (auto& f : kAmqpPropertyFields) {
        if (f.kind == Kind::Text && p.*f.text)
            shortString(*(p.*f.text));
        else if (f.kind == Kind::Octet && p.*f.octet)
            octet(*(p.*f.octet));
        else if (f.kind == Kind::Timestamp && p.timestamp)
            longLong(*p.timestamp);
    }
    endFrame();
}

}
