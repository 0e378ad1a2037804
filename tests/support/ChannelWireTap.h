#pragma once
#include "platform/time/Loop.h"
#include "support/NetAmqpFrames.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

// A TCP relay on 127.0.0.1 between the client under test and the real broker, on the
// same loop: it forwards every byte both ways and keeps a copy, so that a test reads the
// AMQP frames of each connection in the order they went over the wire.
class ChannelWireTap {
public:
    ChannelWireTap(platform::Loop& loop, int brokerPort);
    ~ChannelWireTap();
    ChannelWireTap(const ChannelWireTap&) = delete;
    ChannelWireTap& operator=(const ChannelWireTap&) = delete;

    int port() const { return m_port; }
    // Closes every relayed connection at both ends, as a broker restart would; the tap
    // goes on accepting new ones.
    void cut();

    // One relayed connection, in the order the client opened them.
    struct Link {
        int client { -1 };
        int broker { -1 };
        platform::FdWatch clientWatch, brokerWatch;
        std::string fromClient, fromBroker;
        bool clientClosed { false };
    };
    std::size_t links() const { return m_links.size(); }
    const Link& link(std::size_t i) const { return *m_links.at(i); }

    // The frames the client sent on connection i, after the 8-byte protocol header.
    std::vector<amqp::Frame> clientFrames(std::size_t i) const;
    std::vector<amqp::Frame> brokerFrames(std::size_t i) const;

private:
    void onAccept();
    static bool relay(int from, int to, std::string& copy);

    platform::Loop& m_loop;
    int m_brokerPort;
    int m_listener { -1 };
    int m_port { 0 };
    platform::FdWatch m_listenWatch;
    std::vector<std::unique_ptr<Link>> m_links;
};

// The methods among frames, as "class.method" on channel c: "1:50.20".
std::vector<std::string> methodNames(const std::vector<amqp::Frame>& frames);

}
