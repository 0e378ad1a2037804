#pragma once
#include "lobby/social/BuddyPopUp.h"

namespace pelorax {

// A player has accepted the player's buddy request. The notification handler has
// acknowledged the notification already; closing acknowledges it once more.
class BuddiesAccepted : public BuddyPairPopUp {
public:
    // notification: {id, type 11, message {buddyId}}.
    explicit BuddiesAccepted(nlohmann::json notification)
        : BuddyPairPopUp("BuddiesAccepted", std::move(notification), Names::AsTheyAre, Close::Acknowledges)
    {
    }
};

}
