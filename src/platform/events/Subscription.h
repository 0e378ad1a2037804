#pragma once
#include <cstdint>
#include <memory>

namespace platform {

class ListenerTable;

// Owns one listener registration. Destroying or resetting it removes the listener;
// it is safe to outlive the dispatcher it came from.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<ListenerTable> table, std::uint64_t id)
        : m_table(std::move(table))
        , m_id(id)
    {
    }
    ~Subscription() { reset(); }
    Subscription(Subscription&& other) noexcept
        : m_table(std::move(other.m_table))
        , m_id(other.m_id)
    {
        other.m_id = 0;
    }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_table = std::move(other.m_table);
            m_id = other.m_id;
            other.m_id = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void reset();
    bool active() const;
    explicit operator bool() const { return active(); }

private:
    std::weak_ptr<ListenerTable> m_table;
    std::uint64_t m_id { 0 };
};

}
