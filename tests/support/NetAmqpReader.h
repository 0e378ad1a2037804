#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace test::amqp {

// Reads arguments from a payload in order, as the test expects them.
class NetAmqpReader {
public:
    explicit NetAmqpReader(std::string_view data)
        : m_data(data)
    {
    }
    std::uint8_t octet();
    std::uint16_t shortInt();
    std::uint32_t longInt();
    std::uint64_t longLong();
    std::string shortStr();
    std::string longStr();
    std::size_t remaining() const { return m_data.size() - m_pos; }

private:
    std::string_view m_data;
    std::size_t m_pos { 0 };
};

}
