#pragma once
#include "platform/device/Dialog.h"
#include "platform/social/FacebookGraph.h"
#include "platform/social/FacebookResult.h"
#include "platform/time/Loop.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One login through Graph's device flow. POST {graphHost}/device/login with the app's
// client access token ("appId|clientToken") and the scope gives a user code and an
// address; a login dialog shows them while {graphHost}/device/login_status is polled at
// the interval Graph asks for. Once the player has approved, GET /me learns the user id.
// The dialog's "Cancel" ends it as cancelled; a refused or expired code, or a failed
// request, ends it with an error. Destroying the object ends it silently.
class FacebookDeviceLogin {
public:
    using Done = std::function<void(FacebookResult result, std::optional<FacebookAccessToken> token)>;

    FacebookDeviceLogin(FacebookGraph& graph, std::string clientAccessToken, std::vector<std::string> permissions, Done done);
    ~FacebookDeviceLogin();
    FacebookDeviceLogin(const FacebookDeviceLogin&) = delete;
    FacebookDeviceLogin& operator=(const FacebookDeviceLogin&) = delete;

    void start();
    // The dialog while the code is shown, else nothing.
    std::shared_ptr<Dialog> dialog() const { return m_dialog; }

    // Graph's error subcodes of login_status.
    static constexpr int kPending = 1349174;
    static constexpr int kSlowDown = 1349172;
    static constexpr int kExpired = 1349152;

private:
    void onCode(const HttpResponse& response);
    void poll();
    void onStatus(const HttpResponse& response);
    void onPress(std::size_t index);
    void finish(FacebookResult result, std::optional<FacebookAccessToken> token = std::nullopt);

    FacebookGraph& m_graph;
    std::string m_clientAccessToken;
    std::vector<std::string> m_permissions;
    Done m_done;
    std::string m_code;
    std::string m_verificationUri;
    double m_intervalMillis { 5000 };
    double m_deadline { 0 };
    std::shared_ptr<Dialog> m_dialog;
    HttpRequestHandle m_request;
    Delay m_nextPoll;
};

}
