#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Reads AMQP 0-8 argument types from one frame payload. Nothing is trusted: a read that
// would pass the end yields zero or empty and marks the reader failed, and a table is
// walked entry by entry with every length checked.
class AmqpWireReader {
public:
    explicit AmqpWireReader(std::string_view data)
        : m_data(data)
    {
    }

    bool ok() const { return m_ok; }
    std::size_t remaining() const { return m_data.size() - m_pos; }

    std::uint8_t octet();
    std::uint16_t shortInt();
    std::uint32_t longInt();
    std::uint64_t longLong();
    std::string shortString();
    std::string longString();
    // Walks a field table without keeping it.
    void skipTable();
    // The rest of the payload, as it is.
    std::string_view rest();

private:
    bool take(std::size_t n, std::string_view& out);
    void skipTableBody(std::string_view table, int depth);
    bool skipValue(AmqpWireReader& in, char type, int depth);

    std::string_view m_data;
    std::size_t m_pos { 0 };
    bool m_ok { true };
};

}
