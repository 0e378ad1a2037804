/*
 * Answers GET and POST requests from reply queues kept per path, and can hold a path's requests
 * back. One handler runs on the serving threads while the test scripts and reads from its own;
 * m_mutex guards the queues, the record and the held paths they share. A held request waits on
 * m_released until release empties the list.
 */
#include "support/ScriptedHttpServer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace test {

ScriptedHttpServer::ScriptedHttpServer()
    : m_http(std::make_unique<HttpLocalServer>())
{
    start();
}

ScriptedHttpServer::ScriptedHttpServer(const std::string& certFile, const std::string& keyFile)
    : m_http(std::make_unique<HttpLocalServer>(certFile, keyFile))
{
    start();
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    // A handler still waiting on a held path would otherwise keep its thread until the time limit.
    release();
    // The serving threads stop before the state they use goes.
    m_http.reset();
}

void ScriptedHttpServer::hold(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    m_held.push_back(path);
}

void ScriptedHttpServer::release()
{
    {
        // The lock ends before the notify, so woken handlers can take the mutex at once.
        std::lock_guard lock(m_mutex);
        m_held.clear();
    }
    m_released.notify_all();
}

void ScriptedHttpServer::start()
{
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(m_mutex);
        // Recorded before the wait, so a test can see that a held request has arrived.
        m_received.push_back(req.get_header_value("X-HTTP-Method-Override") + " " + req.target);
        // Checked anew at each wake-up. The wait gives up the mutex, so other paths are served
        // meanwhile, and the reply is looked up only afterwards: one scripted during the hold is
        // used.
        auto held = [&] { return std::find(m_held.begin(), m_held.end(), req.path) != m_held.end(); };
        // Never longer than a test could last.
        m_released.wait_for(lock, std::chrono::seconds(30), [&] { return !held(); });
        Reply reply { "{}", 200 };
        if (auto it = m_replies.find(req.path); it != m_replies.end() && !it->second.empty()) {
            reply = it->second.front();
            // The last reply is never removed: with A and B scripted, three requests get A, B, B.
            if (it->second.size() > 1)
                it->second.pop_front();
        }
        res.status = reply.status;
        res.set_content(reply.body, "application/json");
    };
    auto& s = m_http->server();
    s.Get(".*", handler);
    s.Post(".*", handler);
    m_http->start();
    // Waits up to about two seconds for the server to run, so that a test's first request finds it
    // listening.
    for (int i = 0; i < 2000 && !s.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ScriptedHttpServer::script(const std::string& path, std::vector<Reply> replies)
{
    std::lock_guard lock(m_mutex);
    // Replaces what was left of an earlier script; an empty list brings back the default reply.
    m_replies[path] = std::deque<Reply>(replies.begin(), replies.end());
}

std::vector<std::string> ScriptedHttpServer::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

void ScriptedHttpServer::clear()
{
    // Held paths stay held; only release lets them go.
    std::lock_guard lock(m_mutex);
    m_received.clear();
    m_replies.clear();
}

}
