/*
 * Opens a listening loopback socket on a free port and never accepts from it: the system completes
 * the handshakes by itself, so clients connect and then wait for an answer until the destructor
 * closes the socket.
 */
#include "support/NetSilentPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

NetSilentPort::NetSilentPort()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_fd, 64);
    socklen_t len = sizeof addr;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
}

NetSilentPort::~NetSilentPort()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

}
