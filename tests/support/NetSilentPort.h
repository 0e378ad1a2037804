#pragma once

namespace test {

// A loopback port that takes connections into its backlog and never says a word: a peer
// that neither answers nor hangs up, for as long as the object lives.
class NetSilentPort {
public:
    NetSilentPort();
    ~NetSilentPort();
    NetSilentPort(const NetSilentPort&) = delete;
    NetSilentPort& operator=(const NetSilentPort&) = delete;

    int port() const { return m_port; }

private:
    int m_fd { -1 };
    int m_port { 0 };
};

}
