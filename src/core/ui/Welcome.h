#pragma once
#include "platform/display/MovieClip.h"

#include <vector>

namespace pelorax {

// The new player's welcome: its one button closes it.
class Welcome : public platform::MovieClip {
public:
    Welcome();

private:
    std::vector<platform::Subscription> m_subscriptions;
};

}
