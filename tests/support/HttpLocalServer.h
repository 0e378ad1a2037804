#pragma once
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace test {

// A real HTTP (or HTTPS) server on 127.0.0.1 at a free port, served from its own thread
// for the life of the object. Add routes through server() before calling start().
class HttpLocalServer {
public:
    HttpLocalServer();
    // HTTPS with this certificate and key (PEM files).
    HttpLocalServer(const std::string& certFile, const std::string& keyFile);
    ~HttpLocalServer();
    HttpLocalServer(const HttpLocalServer&) = delete;
    HttpLocalServer& operator=(const HttpLocalServer&) = delete;

    httplib::Server& server() { return *m_server; }
    // Binds, then serves on the thread. Connections made after this returns are queued
    // by the listening socket until the thread accepts them.
    void start();
    int port() const { return m_port; }
    // "http://127.0.0.1:port" or "https://127.0.0.1:port".
    std::string base() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    bool m_tls { false };
    int m_port { 0 };
    std::thread m_thread;
};

}
