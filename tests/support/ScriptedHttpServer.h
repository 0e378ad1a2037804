#pragma once
#include "support/HttpLocalServer.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace test {

// A local HTTP(S) server that answers each path from a queue of scripted replies: each
// request takes the next one, and the last one stays for every later request ("{}" with
// status 200 for a path never scripted). It records the requests' verb headers and
// targets. Safe to script and read from the test's thread while it serves on its own.
class ScriptedHttpServer {
public:
    struct Reply {
        std::string body;
        int status { 200 };
    };

    ScriptedHttpServer();
    ScriptedHttpServer(const std::string& certFile, const std::string& keyFile);
    // Lets every held request go.
    ~ScriptedHttpServer();

    // Replies for this path (no query), taken in order.
    void script(const std::string& path, std::vector<Reply> replies);
    void script(const std::string& path, std::string body, int status = 200) { script(path, { { std::move(body), status } }); }
    // Requests for this path get no answer until release() (or the server goes).
    void hold(const std::string& path);
    void release();
    // "VERB /target" for each request received, the verb from X-HTTP-Method-Override.
    std::vector<std::string> received() const;
    void clear();
    std::string base() const { return m_http->base(); }
    int port() const { return m_http->port(); }

private:
    void start();

    std::unique_ptr<HttpLocalServer> m_http;
    mutable std::mutex m_mutex;
    std::map<std::string, std::deque<Reply>> m_replies;
    std::vector<std::string> m_received;
    std::condition_variable m_released;
    std::vector<std::string> m_held;
};

}
