#pragma once
#include "platform/time/Loop.h"

#include <string>
#include <string_view>

namespace test {

// A TCP peer on 127.0.0.1 (a free port) driven by the same Loop as the client under
// test: it accepts one connection, records every byte that arrives, sends what the test
// scripts and hangs up when told. Lets a test play a server that misbehaves on purpose.
class NetScriptedPeer {
public:
    explicit NetScriptedPeer(platform::Loop& loop);
    ~NetScriptedPeer();
    NetScriptedPeer(const NetScriptedPeer&) = delete;
    NetScriptedPeer& operator=(const NetScriptedPeer&) = delete;

    int port() const { return m_port; }
    bool accepted() const { return m_fd >= 0 || m_hungUp; }
    // Everything received and not yet taken.
    const std::string& received() const { return m_received; }
    // Removes and returns the first n received bytes.
    std::string take(std::size_t n);
    // True once the client closed its side.
    bool clientClosed() const { return m_clientClosed; }

    void send(std::string_view bytes);
    void hangUp();

private:
    void onAccept();
    void onReadable();

    platform::Loop& m_loop;
    int m_listener { -1 };
    int m_fd { -1 };
    int m_port { 0 };
    bool m_clientClosed { false };
    bool m_hungUp { false };
    std::string m_received;
    platform::FdWatch m_listenWatch;
    platform::FdWatch m_readWatch;
};

}
