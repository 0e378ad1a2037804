#pragma once
#include "platform/display/MovieClip.h"

#include <vector>

namespace pelorax {

// The login page: its one button starts the Facebook login.
class LoginPage : public platform::MovieClip {
public:
    LoginPage();

private:
    std::vector<platform::Subscription> m_subscriptions;
};

}
