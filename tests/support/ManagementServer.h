#pragma once
#include "support/HttpLocalServer.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace test {

// A stand-in for the management API (or the table host's HTTP endpoints) on 127.0.0.1:
// it records every request it receives and answers each path with the reply scripted for
// it ("{}" with status 200 unless told otherwise). Safe to read from the test's thread
// while it serves on its own.
class ManagementServer {
public:
    struct Request {
        std::string method;
        // The request target as sent: the path and the raw query.
        std::string target;
        std::string path;
        std::string body;
        // The request's headers apart from Host and Content-Length (and those the server
        // library adds itself), by name.
        std::multimap<std::string, std::string> headers;

        std::string header(const std::string& name) const;
    };

    // Plain HTTP.
    ManagementServer();
    // HTTPS with this certificate and key.
    ManagementServer(const std::string& certFile, const std::string& keyFile);
    // Stops serving before the recorded state goes.
    ~ManagementServer();

    // Answers requests for this path (no query) with this body and status.
    void reply(const std::string& path, std::string body, int status = 200);
    // Answers requests for this path with the handler, on the server's thread; it may take
    // its time (a server that stalls or trickles) without holding up the other paths.
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    void handle(const std::string& path, Handler handler);
    std::vector<Request> requests() const;
    std::size_t count() const;
    // Forgets the recorded requests and the scripted replies.
    void clear();

    int port() const { return m_http->port(); }
    // "http://127.0.0.1:port" (or https).
    std::string base() const { return m_http->base(); }

private:
    void serve(const httplib::Request& req, httplib::Response& res);
    void start();

    std::unique_ptr<HttpLocalServer> m_http;
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
    std::map<std::string, std::pair<std::string, int>> m_replies;
    std::map<std::string, Handler> m_handlers;
};

}
