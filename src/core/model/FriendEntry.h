#pragma once
#include <string>

namespace pelorax {

// One line of the local player's merged friends list: a buddy, or a Facebook friend who
// is no buddy, and whether either online list names the id.
struct FriendEntry {
    // The player id as the reply gave it, in its text form (a number 12 reads "12").
    std::string id;
    bool isBuddy { false };
    bool online { false };
};

}
