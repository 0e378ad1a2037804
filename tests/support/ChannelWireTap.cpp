#include "support/ChannelWireTap.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace test {

namespace {

int connectTo(int port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::vector<amqp::Frame> frames(std::string bytes, bool skipHeader)
{
    if (skipHeader)
        bytes.erase(0, std::min<std::size_t>(8, bytes.size()));
    std::vector<amqp::Frame> out;
    while (auto f = amqp::takeFrame(bytes))
        out.push_back(std::move(*f));
    return out;
}

}

ChannelWireTap::ChannelWireTap(platform::Loop& loop, int brokerPort)
    : m_loop(loop)
    , m_brokerPort(brokerPort)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listener, 8) != 0)
        throw std::runtime_error("ChannelWireTap: cannot listen");
    socklen_t len = sizeof addr;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_listenWatch = m_loop.watchFd(m_listener, POLLIN, [this](short) { onAccept(); });
}

ChannelWireTap::~ChannelWireTap()
{
    m_listenWatch.cancel();
    cut();
    ::close(m_listener);
}

void ChannelWireTap::cut()
{
    for (auto& l : m_links) {
        l->clientWatch.cancel();
        l->brokerWatch.cancel();
        for (int* fd : { &l->client, &l->broker })
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
        l->clientClosed = true;
    }
}

void ChannelWireTap::onAccept()
{
    int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
        return;
    int broker = connectTo(m_brokerPort);
    if (broker < 0) {
        ::close(client);
        return;
    }
    auto link = std::make_unique<Link>();
    auto* l = link.get();
    l->client = client;
    l->broker = broker;
    l->clientWatch = m_loop.watchFd(client, POLLIN, [l](short) {
        if (!relay(l->client, l->broker, l->fromClient)) {
            l->clientClosed = true;
            l->clientWatch.cancel();
            ::shutdown(l->broker, SHUT_WR);
        }
    });
    l->brokerWatch = m_loop.watchFd(broker, POLLIN, [l](short) {
        if (!relay(l->broker, l->client, l->fromBroker)) {
            l->brokerWatch.cancel();
            ::shutdown(l->client, SHUT_WR);
        }
    });
    m_links.push_back(std::move(link));
}

bool ChannelWireTap::relay(int from, int to, std::string& copy)
{
    char buf[65536];
    auto n = ::recv(from, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) {
        copy.append(buf, static_cast<std::size_t>(n));
        std::size_t sent = 0;
        while (sent < static_cast<std::size_t>(n)) {
            auto m = ::send(to, buf + sent, static_cast<std::size_t>(n) - sent, MSG_NOSIGNAL);
            if (m <= 0)
                break;
            sent += static_cast<std::size_t>(m);
        }
        return true;
    }
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
}

std::vector<amqp::Frame> ChannelWireTap::clientFrames(std::size_t i) const { return frames(link(i).fromClient, true); }

std::vector<amqp::Frame> ChannelWireTap::brokerFrames(std::size_t i) const { return frames(link(i).fromBroker, false); }

std::vector<std::string> methodNames(const std::vector<amqp::Frame>& frames)
{
    std::vector<std::string> out;
    for (auto& f : frames)
        if (f.type == 1)
            out.push_back(std::to_string(f.channel) + ":" + std::to_string(f.classId()) + "." + std::to_string(f.methodId()));
    return out;
}

}
