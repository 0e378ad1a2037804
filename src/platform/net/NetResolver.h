#pragma once
#include "platform/events/Liveness.h"
#include "platform/time/Loop.h"

#include <sys/socket.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Turns a host name and port into TCP addresses without stalling the loop. Numeric
// addresses and "localhost" are answered at once from the local tables; any other name
// is looked up by getaddrinfo on a short-lived worker thread whose answer comes back
// through a pipe the loop watches. The result always arrives from the loop; destroying
// the resolver drops it.
class NetResolver {
public:
    struct Address {
        sockaddr_storage storage {};
        socklen_t length { 0 };
    };
    // The addresses, or an empty list and the reason.
    using Done = std::function<void(std::vector<Address> addresses, const std::string& error)>;

    NetResolver(Loop& loop, std::string host, int port, Done done);
    ~NetResolver();
    NetResolver(const NetResolver&) = delete;
    NetResolver& operator=(const NetResolver&) = delete;

    static bool isImmediate(const std::string& host);

private:
    struct Lookup;
    void onAnswer();

    Loop& m_loop;
    Done m_done;
    std::shared_ptr<Lookup> m_lookup;
    Liveness m_alive;
    FdWatch m_watch;
};

}
