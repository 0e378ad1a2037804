#pragma once
#include "lobby/social/BuddyPopUp.h"

namespace pelorax {

// Another player asks to become the player's buddy: Accept, Reject or Block answers the
// notification (its only acknowledgement) and closes the pop-up.
class BuddiesRequest : public BuddyPopUp {
public:
    static constexpr std::string_view kRequestFrom = "Buddy Request From: ";

    // notification: {id, type 0, message {buddyId}}.
    explicit BuddiesRequest(nlohmann::json notification);

    void onAccept() { answer("yes"); }
    void onReject() { answer("no"); }
    void onBlock() { answer("block"); }

protected:
    void updateProfile() override;

private:
    void answer(const char* action);
};

}
