#pragma once
#include <string>

namespace pelorax {

class userProfile;

// What the lobby's pages ask of the player's strip, which holds the one full profile that
// My Profile, the leaderboard rows and the friends panel open; the strip implements it, and
// the pages, in folders below it, never include it.
class ProfileStrip {
public:
    virtual ~ProfileStrip() = default;

    // The strip the shell shows, or nothing before the lobby's hook-up and after sign-out.
    static ProfileStrip* current();

    // Opens a full profile for that player unless one is open; takes the open one away;
    // shows or hides it.
    virtual void popUpPro(const std::string& playerId) = 0;
    virtual void removePopUpPro() = 0;
    virtual userProfile* getProfile() const = 0;
    virtual void setProfileVisible(bool visible) = 0;
};

}
