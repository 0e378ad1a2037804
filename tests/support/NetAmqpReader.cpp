/*
 * Reads big-endian integers and length-prefixed strings from a view, moving one shared position
 * forward. Each read checks the bounds first and throws std::runtime_error when the data runs out.
 * The reader copies nothing up front, so the viewed bytes must outlive it.
 */
#include "support/NetAmqpReader.h"

#include <stdexcept>

namespace test::amqp {

std::uint8_t NetAmqpReader::octet()
{
    if (m_pos + 1 > m_data.size())
        throw std::runtime_error("short frame");
    return static_cast<std::uint8_t>(m_data[m_pos++]);
}

std::uint16_t NetAmqpReader::shortInt()
{
    // The high byte is read in its own statement because C++ leaves the order of the operands of |
    // open. Bytes 01 02 give 0x0102, that is 258.
    auto hi = octet();
    return static_cast<std::uint16_t>((hi << 8) | octet());
}

std::uint32_t NetAmqpReader::longInt()
{
    auto hi = shortInt();
    return (std::uint32_t(hi) << 16) | shortInt();
}

std::uint64_t NetAmqpReader::longLong()
{
    auto hi = longInt();
    return (std::uint64_t(hi) << 32) | longInt();
}

std::string NetAmqpReader::shortStr()
{
    auto n = octet();
    if (m_pos + n > m_data.size())
        throw std::runtime_error("short string past the end");
    // The result is a copy, so it stays valid after the viewed data goes.
    auto s = std::string(m_data.substr(m_pos, n));
    m_pos += n;
    return s;
}

std::string NetAmqpReader::longStr()
{
    auto n = longInt();
    if (m_pos + n > m_data.size())
        throw std::runtime_error("long string past the end");
    auto s = std::string(m_data.substr(m_pos, n));
    m_pos += n;
    return s;
}

}
