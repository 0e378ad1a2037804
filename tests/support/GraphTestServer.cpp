#include "support/GraphTestServer.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

namespace test {

namespace {

std::string graphError(int code, int subcode, const std::string& message)
{
    return nlohmann::json { { "error", { { "message", message }, { "type", "OAuthException" }, { "code", code }, { "error_subcode", subcode } } } }.dump();
}

}

GraphTestServer::GraphTestServer(std::string clientAccessToken)
    : m_clientAccessToken(std::move(clientAccessToken))
{
    auto& server = m_http.server();
    server.Post("/device/login", [this](const httplib::Request& request, httplib::Response& response) {
        record(request);
        if (request.get_param_value("access_token") != m_clientAccessToken) {
            response.status = 400;
            response.set_content(graphError(190, 0, "Invalid OAuth access token."), "application/json");
            return;
        }
        // A short interval: the client polls at whatever interval Graph gives.
        response.set_content(nlohmann::json { { "code", kDeviceCode }, { "user_code", kUserCode },
                                 { "verification_uri", "https://www.facebook.com/device" }, { "expires_in", 420 }, { "interval", 0.01 } }
                                 .dump(),
            "application/json");
    });
    server.Post("/device/login_status", [this](const httplib::Request& request, httplib::Response& response) {
        record(request);
        std::lock_guard lock(m_mutex);
        response.status = 400;
        if (request.get_param_value("code") != kDeviceCode || request.get_param_value("access_token") != m_clientAccessToken) {
            response.set_content(graphError(100, 0, "Invalid device code"), "application/json");
        } else if (m_pending > 0) {
            --m_pending;
            response.set_content(graphError(31, 1349174, "User has not yet authorized your application"), "application/json");
        } else if (m_outcome == Outcome::Expire) {
            response.set_content(graphError(31, 1349152, "Your device code has expired"), "application/json");
        } else if (m_outcome == Outcome::Fail) {
            response.set_content(graphError(100, 0, "The login was refused"), "application/json");
        } else {
            response.status = 200;
            response.set_content(nlohmann::json { { "access_token", kUserToken }, { "expires_in", 5183999 } }.dump(), "application/json");
        }
    });
    server.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        record(request);
        std::lock_guard lock(m_mutex);
        if (request.get_param_value("access_token") != kUserToken) {
            response.status = 400;
            response.set_content(graphError(190, 0, "Invalid OAuth access token."), "application/json");
            return;
        }
        if (auto it = m_replies.find(request.path); it != m_replies.end()) {
            response.status = it->second.first;
            response.set_content(it->second.second, "application/json");
            return;
        }
        if (request.path == "/me") {
            nlohmann::json permissions = nlohmann::json::array();
            for (auto& p : m_granted)
                permissions.push_back({ { "permission", p }, { "status", "granted" } });
            for (auto& p : m_declined)
                permissions.push_back({ { "permission", p }, { "status", "declined" } });
            response.set_content(nlohmann::json { { "id", m_userId }, { "permissions", { { "data", permissions } } } }.dump(), "application/json");
            return;
        }
        response.status = 404;
        response.set_content(graphError(803, 0, "Unknown path"), "application/json");
    });
    m_http.start();
    // Stopping a server whose thread has not begun listening yet would never return: wait
    // for the thread to be serving.
    for (int i = 0; i < 2000 && !server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void GraphTestServer::setLogin(Outcome outcome, int pending)
{
    std::lock_guard lock(m_mutex);
    m_outcome = outcome;
    m_pending = pending;
}

void GraphTestServer::setUser(std::string id, std::vector<std::string> granted, std::vector<std::string> declined)
{
    std::lock_guard lock(m_mutex);
    m_userId = std::move(id);
    m_granted = std::move(granted);
    m_declined = std::move(declined);
}

void GraphTestServer::setReply(const std::string& path, std::string body, int status)
{
    std::lock_guard lock(m_mutex);
    m_replies[path] = { status, std::move(body) };
}

std::vector<GraphTestServer::Seen> GraphTestServer::seen() const
{
    std::lock_guard lock(m_mutex);
    return m_seen;
}

void GraphTestServer::record(const httplib::Request& request)
{
    Seen seen { request.method, request.path, {} };
    for (auto& [name, value] : request.params)
        seen.params[name] = value;
    std::lock_guard lock(m_mutex);
    m_seen.push_back(std::move(seen));
}

}
