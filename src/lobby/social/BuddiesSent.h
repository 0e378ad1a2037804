#pragma once
#include "lobby/social/BuddyPopUp.h"

namespace pelorax {

// The server has taken the player's own buddy request. It belongs to no notification:
// closing sends nothing. Both names are shrunk to fit their line.
class BuddiesSent : public BuddyPairPopUp {
public:
    // data: {buddyId}, the player asked.
    explicit BuddiesSent(nlohmann::json data)
        : BuddyPairPopUp("BuddiesSent", std::move(data), Names::Fitted, Close::SendsNothing)
    {
    }
};

}
