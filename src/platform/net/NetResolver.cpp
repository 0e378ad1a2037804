/*
 * Resolves a host either inline or on a detached worker, and reports through onAnswer() on the
 * loop in both cases. The worker and the resolver share a Lookup: the worker stores its answer
 * under the mutex, then writes one byte to the pipe, which wakes the watch on the loop.
 */
#include "platform/net/NetResolver.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <thread>

namespace platform {

struct NetResolver::Lookup {
    std::mutex mutex;
    std::vector<Address> addresses;
    std::string error;
    // Closed with the last owner, so a worker that outlives its resolver still writes to its own
    // open pipe and not to a reused descriptor.
    int pipe[2] { -1, -1 };

    ~Lookup()
    {
        for (int fd : pipe)
            if (fd >= 0)
                ::close(fd);
    }
};

namespace {

void resolve(const std::string& host, int port, std::vector<NetResolver::Address>& out, std::string& error)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    // One socket type keeps getaddrinfo from listing each address once per type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo* list = nullptr;
    auto service = std::to_string(port);
    int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
    if (rc != 0) {
        error = "cannot resolve " + host + ": " + gai_strerror(rc);
        return;
    }
    for (auto* a = list; a; a = a->ai_next) {
        if (a->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        NetResolver::Address addr;
        std::memcpy(&addr.storage, a->ai_addr, a->ai_addrlen);
        addr.length = a->ai_addrlen;
        out.push_back(addr);
    }
    ::freeaddrinfo(list);
    if (out.empty())
        error = "no address for " + host;
}

}

bool NetResolver::isImmediate(const std::string& host)
{
    in6_addr v6;
    in_addr v4;
    return host == "localhost" || ::inet_pton(AF_INET, host.c_str(), &v4) == 1
        || ::inet_pton(AF_INET6, host.c_str(), &v6) == 1;
}

NetResolver::NetResolver(Loop& loop, std::string host, int port, Done done)
    : m_loop(loop)
    , m_done(std::move(done))
    , m_lookup(std::make_shared<Lookup>())
{
    if (isImmediate(host)) {
        resolve(host, port, m_lookup->addresses, m_lookup->error);
        // Deferred so that the callback never runs inside the constructor, and guarded because the
        // call captures this.
        m_loop.defer(m_alive.guard([this] { onAnswer(); }));
        return;
    }
    if (::pipe2(m_lookup->pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_lookup->error = "cannot resolve " + host + ": no pipe";
        m_loop.defer(m_alive.guard([this] { onAnswer(); }));
        return;
    }
    m_watch = m_loop.watchFd(m_lookup->pipe[0], POLLIN, [this](short) { onAnswer(); });
    // The thread captures no this, only the shared Lookup and its own copies, so the resolver may
    // go at any time.
    std::thread([lookup = m_lookup, host = std::move(host), port] {
        std::vector<Address> addresses;
        std::string error;
        resolve(host, port, addresses, error);
        {
            std::lock_guard lock(lookup->mutex);
            lookup->addresses = std::move(addresses);
            lookup->error = std::move(error);
        }
        char one = 1;
        [[maybe_unused]] auto n = ::write(lookup->pipe[1], &one, 1);
    }).detach();
}

// Members go in reverse order, so the watch ends before this side lets go of the pipe.
NetResolver::~NetResolver() = default;

void NetResolver::onAnswer()
{
    // The byte is never read, so the pipe stays readable and the watch would fire again.
    m_watch.cancel();
    std::vector<Address> addresses;
    std::string error;
    {
        std::lock_guard lock(m_lookup->mutex);
        addresses = std::move(m_lookup->addresses);
        error = std::move(m_lookup->error);
    }
    // Moved to a local because the callback may destroy the resolver; no member is touched
    // afterwards.
    auto done = std::move(m_done);
    if (done)
        done(std::move(addresses), error);
}

}
