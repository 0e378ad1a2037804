#pragma once
#include "platform/device/DeferredCalls.h"
#include "platform/events/EventDispatcher.h"
#include "platform/net/HttpClient.h"
#include "platform/social/FacebookAccessToken.h"
#include "platform/social/FacebookDeviceLogin.h"
#include "platform/social/FacebookGraph.h"
#include "platform/social/FacebookResult.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Dialog;

// The Facebook extension's stand-in. init() starts it with the application id and
// dispatches FacebookEvent::INITIALIZED on the loop; each invoke of the application is
// passed on as FacebookEvent::INVOKED. The current access token is kept between runs in
// the local object "facebook". A login goes through Graph's device flow against the
// graphHost setting, or uses the token of the facebookAccessToken setting when one is
// given. The share and request dialogs are in-window dialogs (Dialog). Graph calls are
// real HTTP GETs with the current token.
//
// Whoever owns the object owns every callback it will make: destroying it cancels the
// login, the requests and the dialogs in progress, and none of their callbacks runs.
class Facebook : public EventDispatcher {
public:
    using Done = std::function<void(const FacebookResult&)>;
    struct GraphResponse {
        bool ok { false };
        long status { 0 };
        std::string body;
        std::string error;
    };
    using GraphDone = std::function<void(const GraphResponse&)>;

    Facebook();
    ~Facebook() override;

    void init(std::string applicationId);
    bool isInitialized() const { return m_initialized; }
    const std::string& applicationId() const { return m_applicationId; }

    // The current access token, expired or not.
    std::optional<FacebookAccessToken> currentAccessToken() const { return m_token; }
    // A current token that has not expired.
    bool isTokenActive() const;

    // Asks for read permissions; on success the new token is current (and saved).
    void logIn(std::vector<std::string> readPermissions, Done done);
    // Forgets the current token (and any login in progress, reported as cancelled).
    void logOut();

    // A link share: "Share" succeeds, "Cancel" cancels.
    void shareLink(std::string link, Done done);
    // An app request to the player's friends: "Send" succeeds with { "request", "to" }.
    void showRequestDialog(std::string title, std::string message, std::string filter, Done done);

    // GET {graphHost}{path}?{params}&access_token=... The path must be plain segments
    // (FacebookGraph::validPath); anything else fails without a request.
    void graphGet(const std::string& path, const FacebookGraph::Params& params, GraphDone done);

private:
    void loadSaved();
    void save();
    void onLoginDone(FacebookResult result, std::optional<FacebookAccessToken> token, bool keep);
    void openDialog(std::shared_ptr<Dialog> dialog);

    HttpClient m_http;
    FacebookGraph m_graph;
    std::string m_applicationId;
    bool m_initialized { false };
    std::optional<FacebookAccessToken> m_token;
    bool m_tokenFromSettings { false };
    std::unique_ptr<FacebookDeviceLogin> m_login;
    Done m_loginDone;
    HttpRequestHandle m_identity;
    std::map<std::uint64_t, HttpRequestHandle> m_requests;
    std::uint64_t m_nextRequest { 1 };
    std::vector<std::shared_ptr<Dialog>> m_dialogs;
    std::vector<Subscription> m_subscriptions;
    DeferredCalls m_calls;
};

}
