#pragma once
#include <cstdint>
#include <memory>

namespace platform {

class HttpMulti;

// A request in flight. Destroying or cancelling the handle cancels the request: its
// callback never runs. Safe to outlive the client that made it.
//
// A handle may instead hold one share of a request that several callers wait on (one
// picture for many rows): dropping it drops that caller's callback, and the request goes
// with its last share.
class HttpRequestHandle {
public:
    struct Share {
        virtual ~Share() = default;
        virtual bool pending() const = 0;
    };

    HttpRequestHandle() = default;
    HttpRequestHandle(std::weak_ptr<HttpMulti> multi, std::uint64_t id)
        : m_multi(std::move(multi))
        , m_id(id)
    {
    }
    explicit HttpRequestHandle(std::unique_ptr<Share> share)
        : m_share(std::move(share))
    {
    }
    ~HttpRequestHandle() { cancel(); }
    HttpRequestHandle(HttpRequestHandle&& other) noexcept
        : m_multi(std::move(other.m_multi))
        , m_id(other.m_id)
        , m_share(std::move(other.m_share))
    {
        other.m_id = 0;
    }
    HttpRequestHandle& operator=(HttpRequestHandle&& other) noexcept
    {
        if (this != &other) {
            cancel();
            m_multi = std::move(other.m_multi);
            m_id = other.m_id;
            m_share = std::move(other.m_share);
            other.m_id = 0;
        }
        return *this;
    }
    HttpRequestHandle(const HttpRequestHandle&) = delete;
    HttpRequestHandle& operator=(const HttpRequestHandle&) = delete;

    void cancel();
    // True until the callback has run or the request was cancelled.
    bool pending() const;

private:
    std::weak_ptr<HttpMulti> m_multi;
    std::uint64_t m_id { 0 };
    std::unique_ptr<Share> m_share;
};

}
