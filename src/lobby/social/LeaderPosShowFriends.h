#pragma once
#include "platform/display/MovieClip.h"

#include <vector>

namespace pelorax {

// The tile of a friends ranking page while the Facebook friends permission is missing:
// made, it has the wrapper find out whether the permission is granted; its button asks
// the player for it.
class LeaderPosShowFriends : public platform::MovieClip {
public:
    LeaderPosShowFriends();
    ~LeaderPosShowFriends() override;

private:
    std::vector<platform::Subscription> m_subscriptions;
};

}
