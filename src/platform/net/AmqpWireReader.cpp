#include "platform/net/AmqpWireReader.h"

namespace platform {

namespace {
// Nested tables deeper than this are refused rather than followed.
constexpr int kMaxTableDepth = 16;
}

bool AmqpWireReader::take(std::size_t n, std::string_view& out)
{
    if (!m_ok || n > m_data.size() - m_pos) {
        m_ok = false;
        m_pos = m_data.size();
        return false;
    }
    out = m_data.substr(m_pos, n);
    m_pos += n;
    return true;
}

std::uint8_t AmqpWireReader::octet()
{
    std::string_view b;
    return take(1, b) ? static_cast<std::uint8_t>(b[0]) : 0;
}

std::uint16_t AmqpWireReader::shortInt()
{
    std::string_view b;
    if (!take(2, b))
        return 0;
    return static_cast<std::uint16_t>((static_cast<std::uint8_t>(b[0]) << 8) | static_cast<std::uint8_t>(b[1]));
}

std::uint32_t AmqpWireReader::longInt()
{
    std::string_view b;
    if (!take(4, b))
        return 0;
    std::uint32_t v = 0;
    for (char c : b)
        v = (v << 8) | static_cast<std::uint8_t>(c);
    return v;
}

std::uint64_t AmqpWireReader::longLong()
{
    std::uint64_t high = longInt();
    return (high << 32) | longInt();
}

std::string AmqpWireReader::shortString()
{
    auto n = octet();
    std::string_view b;
    return take(n, b) ? std::string(b) : std::string();
}

std::string AmqpWireReader::longString()
{
    auto n = longInt();
    std::string_view b;
    return take(n, b) ? std::string(b) : std::string();
}

std::string_view AmqpWireReader::rest()
{
    std::string_view b;
    take(remaining(), b);
    return b;
}

void AmqpWireReader::skipTable()
{
    auto n = longInt();
    std::string_view table;
    if (take(n, table))
        skipTableBody(table, 0);
}

void AmqpWireReader::skipTableBody(std::string_view table, int depth)
{
    if (depth > kMaxTableDepth) {
        m_ok = false;
        return;
    }
    AmqpWireReader in(table);
    while (in.ok() && in.remaining() > 0) {
        in.shortString();
        char type = static_cast<char>(in.octet());
        if (!in.ok() || !skipValue(in, type, depth)) {
            m_ok = false;
            return;
        }
    }
    if (!in.ok())
        m_ok = false;
}

// Value types of RabbitMQ's tables (0-8 names and the later ones it also sends).
bool AmqpWireReader::skipValue(AmqpWireReader& in, char type, int depth)
{
    std::string_view skipped;
    switch (type) {
    case 'S':
    case 'x':
        in.take(in.longInt(), skipped);
        break;
    case 'F': {
        std::string_view nested;
        if (in.take(in.longInt(), nested))
            skipTableBody(nested, depth + 1);
        break;
    }
    case 'A': {
        std::string_view array;
        if (!in.take(in.longInt(), array))
            break;
        AmqpWireReader items(array);
        while (m_ok && items.ok() && items.remaining() > 0) {
            char itemType = static_cast<char>(items.octet());
            if (!items.ok() || !skipValue(items, itemType, depth + 1))
                return false;
        }
        if (!items.ok())
            return false;
        break;
    }
    case 't':
    case 'b':
    case 'B':
        in.take(1, skipped);
        break;
    case 'U':
    case 'u':
    case 's':
        in.take(2, skipped);
        break;
    case 'I':
    case 'i':
    case 'f':
        in.take(4, skipped);
        break;
    case 'D':
        in.take(5, skipped);
        break;
    case 'T':
    case 'l':
    case 'L':
    case 'd':
        in.take(8, skipped);
        break;
    case 'V':
        break;
    default:
        return false;
    }
    return in.ok() && m_ok;
}

}
