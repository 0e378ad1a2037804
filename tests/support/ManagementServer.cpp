/*
 * Records each request and answers it by its path. Requests arrive on the HTTP server's threads
 * while the test scripts and reads from its own, so one mutex guards the records, replies and
 * handlers. A handler wins over a reply for the same path, and a path with neither gets an empty
 * JSON object. The record is made before the answer, so a client that has its answer can count on
 * finding its request here.
 */
#include "support/ManagementServer.h"

#include <chrono>
#include <thread>

namespace test {

std::string ManagementServer::Request::header(const std::string& name) const
{
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

ManagementServer::ManagementServer()
    : m_http(std::make_unique<HttpLocalServer>())
{
    start();
}

ManagementServer::ManagementServer(const std::string& certFile, const std::string& keyFile)
    : m_http(std::make_unique<HttpLocalServer>(certFile, keyFile))
{
    start();
}

// Stops and joins the server thread while the mutex and maps that serve() uses still exist.
ManagementServer::~ManagementServer() { m_http.reset(); }

void ManagementServer::start()
{
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); };
    auto& s = m_http->server();
    s.Get(".*", handler);
    s.Post(".*", handler);
    s.Put(".*", handler);
    s.Delete(".*", handler);
    m_http->start();
    // A server stopped before its thread has begun listening would never stop: wait for
    // the thread to be serving.
    for (int i = 0; i < 2000 && !s.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ManagementServer::serve(const httplib::Request& req, httplib::Response& res)
{
    Request r { req.method, req.target, req.path, req.body, {} };
    for (auto& [name, value] : req.headers) {
        // Left out because they depend on the connection, its ports or the body length, so tests
        // can compare the headers that remain.
        if (name == "Host" || name == "Content-Length" || name == "REMOTE_ADDR" || name == "REMOTE_PORT"
            || name == "LOCAL_ADDR" || name == "LOCAL_PORT")
            continue;
        r.headers.emplace(name, value);
    }
    std::unique_lock lock(m_mutex);
    m_requests.push_back(std::move(r));
    if (auto custom = m_handlers.find(req.path); custom != m_handlers.end()) {
        // Copied and run without the lock: a handler that stalls would otherwise block other
        // requests and the test, and clear() may erase the entry meanwhile.
        auto handler = custom->second;
        lock.unlock();
        handler(req, res);
        return;
    }
    // The path has no query, so "/a?x=1" is answered by the reply for "/a".
    auto it = m_replies.find(req.path);
    if (it == m_replies.end()) {
        res.set_content("{}", "application/json");
        return;
    }
    res.status = it->second.second;
    res.set_content(it->second.first, "application/json");
}

void ManagementServer::reply(const std::string& path, std::string body, int status)
{
    std::lock_guard lock(m_mutex);
    // A handler left in place would hide the new reply.
    m_handlers.erase(path);
    m_replies[path] = { std::move(body), status };
}

void ManagementServer::handle(const std::string& path, Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_handlers[path] = std::move(handler);
}

std::vector<ManagementServer::Request> ManagementServer::requests() const
{
    // Returns a copy, so the caller can go through it while more requests come in.
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::size_t ManagementServer::count() const
{
    std::lock_guard lock(m_mutex);
    return m_requests.size();
}

void ManagementServer::clear()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
    m_replies.clear();
    m_handlers.clear();
}

}
