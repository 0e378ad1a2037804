#pragma once
#include "core/ui/MessagePopUp.h"
#include "platform/time/Loop.h"

#include <string>
#include <vector>

namespace pelorax {

// The wait while the management API logs the player in. Added to the stage, it sends the
// login with the Facebook user id, the token and the deep-link query it was built with;
// it closes on the answer, and on a failure or after 30 s takes the player back to the
// login page with an alert.
class LoginPopup : public MessagePopUp {
public:
    static constexpr double kTimeOutMillis = 30000;

    explicit LoginPopup(std::string query = {});
    ~LoginPopup() override;

    const std::string& query() const { return m_query; }

private:
    void onAddedToStage();
    void onLoginAttempt();
    void onLoginFailure();
    void onTimeOut();
    // Stops the time-out, gives the lobby back (the table scene goes back to it) and takes
    // the pop-up off the stage.
    void close();
    // After a failure: the login page again, and the alert.
    void backToLoginPage(const std::string& text);

    std::string m_query;
    bool m_hasTimeOut { false };
    platform::Delay m_timeOut;
    std::vector<platform::Subscription> m_login;
    std::vector<platform::Subscription> m_stage;
};

}
