#include "support/HttpLocalServer.h"

#include <atomic>
#include <memory>
#include <stdexcept>

namespace test {

HttpLocalServer::HttpLocalServer()
    : m_server(std::make_unique<httplib::Server>())
{
}

HttpLocalServer::HttpLocalServer(const std::string& certFile, const std::string& keyFile)
    : m_server(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str()))
    , m_tls(true)
{
    if (!m_server->is_valid())
        throw std::runtime_error("HttpLocalServer: bad certificate or key");
}

HttpLocalServer::~HttpLocalServer()
{
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

void HttpLocalServer::start()
{
    // One request a connection, so that stopping never waits on an idle keep-alive.
    m_server->set_keep_alive_max_count(1);
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("HttpLocalServer: cannot bind");
    // A server stopped before its thread has begun to listen would listen on for ever, so
    // it is running before anyone can stop it.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    m_thread = std::thread([this, ended] {
        m_server->listen_after_bind();
        *ended = true;
    });
    while (!m_server->is_running() && !*ended)
        std::this_thread::yield();
}

std::string HttpLocalServer::base() const
{
    return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port);
}

}
