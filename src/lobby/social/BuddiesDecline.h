#pragma once
#include "lobby/social/BuddyPopUp.h"

namespace pelorax {

// A player has declined the player's buddy request. The notification handler has
// acknowledged the notification already; closing acknowledges it once more.
class BuddiesDecline : public BuddyPairPopUp {
public:
    // notification: {id, type 12, message {buddyId}}.
    explicit BuddiesDecline(nlohmann::json notification)
        : BuddyPairPopUp("BuddiesDecline", std::move(notification), Names::AsTheyAre, Close::Acknowledges)
    {
    }
};

}
