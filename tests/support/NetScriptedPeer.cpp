/*
 * Plays the server end of one TCP connection from callbacks on the test's loop. The constructor
 * listens and watches the listener; the first connection gets its own watch, which gathers
 * incoming bytes until the client closes. The test reads them with received or take, writes with
 * send and ends the talk with hangUp. The loop must outlive the peer and has to be turned for
 * anything to be accepted or received.
 */
#include "support/NetScriptedPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace test {

NetScriptedPeer::NetScriptedPeer(platform::Loop& loop)
    : m_loop(loop)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below tells which.
    addr.sin_port = 0;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listener, 4) != 0)
        throw std::runtime_error("NetScriptedPeer: cannot listen");
    socklen_t len = sizeof addr;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_listenWatch = m_loop.watchFd(m_listener, POLLIN, [this](short) { onAccept(); });
}

NetScriptedPeer::~NetScriptedPeer()
{
    // The watches go before their descriptors are closed, as their callbacks use this object.
    m_listenWatch.cancel();
    m_readWatch.cancel();
    if (m_fd >= 0)
        ::close(m_fd);
    ::close(m_listener);
}

void NetScriptedPeer::onAccept()
{
    int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    // m_hungUp counts too, so a client that reconnects after hangUp is dropped instead of starting
    // a second talk.
    if (m_fd >= 0 || m_hungUp) { // one connection per peer
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_readWatch = m_loop.watchFd(m_fd, POLLIN, [this](short) { onReadable(); });
}

void NetScriptedPeer::onReadable()
{
    char buf[65536];
    // The accepted socket is a blocking one, so this flag keeps a wake-up without data from
    // stalling the loop.
    auto n = ::recv(m_fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) {
        m_received.append(buf, static_cast<std::size_t>(n));
        return;
    }
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        m_clientClosed = true;
        // A closed connection stays readable, so a watch left in place would fire on every turn.
        m_readWatch.cancel();
    }
}

std::string NetScriptedPeer::take(std::size_t n)
{
    // Asking for more than has arrived returns what there is.
    n = std::min(n, m_received.size());
    auto out = m_received.substr(0, n);
    m_received.erase(0, n);
    return out;
}

void NetScriptedPeer::send(std::string_view bytes)
{
    while (m_fd >= 0 && !bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return, where SIGPIPE
        // would end the test process. A partial write goes round the loop again with the rest.
        auto n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void NetScriptedPeer::hangUp()
{
    m_readWatch.cancel();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_hungUp = true;
}

}
