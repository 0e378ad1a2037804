#include "platform/social/FacebookDeviceLogin.h"

#include "platform/device/UrlOpener.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace platform {

namespace {

constexpr double kMostInterval = 60'000;

std::string text(const nlohmann::json& json, const char* key)
{
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double seconds(const nlohmann::json& json, const char* key, double fallback)
{
    auto it = json.find(key);
    return it != json.end() && it->is_number() && it->get<double>() > 0 ? it->get<double>() : fallback;
}

}

FacebookDeviceLogin::FacebookDeviceLogin(FacebookGraph& graph, std::string clientAccessToken, std::vector<std::string> permissions, Done done)
    : m_graph(graph)
    , m_clientAccessToken(std::move(clientAccessToken))
    , m_permissions(std::move(permissions))
    , m_done(std::move(done))
{
    Log::addSecret(m_clientAccessToken);
}

FacebookDeviceLogin::~FacebookDeviceLogin()
{
    if (m_dialog)
        m_dialog->close();
}

void FacebookDeviceLogin::start()
{
    Log::info("facebook: device login for " + FacebookGraph::commaList(m_permissions));
    m_request = m_graph.post("/device/login", { { "access_token", m_clientAccessToken }, { "scope", FacebookGraph::commaList(m_permissions) } },
        [this](const HttpResponse& response) { onCode(response); });
}

void FacebookDeviceLogin::onCode(const HttpResponse& response)
{
    auto failure = FacebookGraph::errorMessage(response);
    auto json = FacebookGraph::object(response);
    if (!failure.empty() || !json) {
        finish(FacebookResult::error(failure.empty() ? "Facebook sent an unreadable reply" : failure));
        return;
    }
    m_code = text(*json, "code");
    auto userCode = text(*json, "user_code");
    m_verificationUri = text(*json, "verification_uri");
    if (m_code.empty() || userCode.empty() || !UrlOpener::allowed(m_verificationUri)) {
        finish(FacebookResult::error("Facebook sent no login code"));
        return;
    }
    Log::addSecret(m_code);
    m_intervalMillis = std::min(seconds(*json, "interval", 5) * 1000, kMostInterval);
    m_deadline = Loop::current().nowMillis() + seconds(*json, "expires_in", 420) * 1000;

    m_dialog = Dialog::open(Dialog::Kind::FacebookLogin, "Log in with Facebook",
        "Open the address below on any device, log in to Facebook and enter the code.", { "Open", "Cancel" },
        [this](Dialog&, std::size_t index) { onPress(index); });
    m_dialog->setDetails({ { "Address", m_verificationUri }, { "Code", userCode } });
    m_nextPoll = Loop::current().callLater(m_intervalMillis, [this] { poll(); });
}

void FacebookDeviceLogin::onPress(std::size_t index)
{
    if (index == 0) {
        UrlOpener::navigateToURL(m_verificationUri);
        return;
    }
    Log::info("facebook: device login cancelled");
    finish(FacebookResult::cancel());
}

void FacebookDeviceLogin::poll()
{
    if (Loop::current().nowMillis() >= m_deadline) {
        finish(FacebookResult::error("The Facebook login code has expired. Please try again."));
        return;
    }
    m_request = m_graph.post("/device/login_status", { { "access_token", m_clientAccessToken }, { "code", m_code } },
        [this](const HttpResponse& response) { onStatus(response); });
}

void FacebookDeviceLogin::onStatus(const HttpResponse& response)
{
    auto subcode = FacebookGraph::errorSubcode(response);
    if (subcode == kPending || subcode == kSlowDown) {
        if (subcode == kSlowDown)
            m_intervalMillis = std::min(m_intervalMillis + 5000, kMostInterval);
        m_nextPoll = Loop::current().callLater(m_intervalMillis, [this] { poll(); });
        return;
    }
    if (subcode == kExpired) {
        finish(FacebookResult::error("The Facebook login code has expired. Please try again."));
        return;
    }
    auto failure = FacebookGraph::errorMessage(response);
    auto json = FacebookGraph::object(response);
    auto accessToken = json ? text(*json, "access_token") : std::string();
    if (!failure.empty() || accessToken.empty()) {
        finish(FacebookResult::error(failure.empty() ? "Facebook sent no access token" : failure));
        return;
    }
    FacebookAccessToken token;
    token.token = accessToken;
    Log::addSecret(token.token);
    // expires_in 0 (or none) means the token does not expire.
    if (auto lifetime = seconds(*json, "expires_in", 0); lifetime > 0)
        token.expires = Loop::current().wallMillis() + static_cast<std::int64_t>(lifetime * 1000);
    if (m_dialog) {
        m_dialog->close();
        m_dialog.reset();
    }
    m_request = m_graph.fetchIdentity(std::move(token), m_permissions, [this](std::optional<FacebookAccessToken> identified, std::string error) {
        if (!identified)
            finish(FacebookResult::error(error));
        else
            finish(FacebookResult::success(), std::move(identified));
    });
}

void FacebookDeviceLogin::finish(FacebookResult result, std::optional<FacebookAccessToken> token)
{
    m_nextPoll.cancel();
    m_request.cancel();
    if (m_dialog) {
        m_dialog->close();
        m_dialog.reset();
    }
    // The owner usually destroys this object from the callback: nothing may follow it.
    auto done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(std::move(result), std::move(token));
}

}
