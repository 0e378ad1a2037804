#pragma once
#include <memory>

namespace pelorax {

// What the screens a full profile opens over itself (its wealth items, achievements and
// friends, the table's gift shop) ask of that profile: to be shown again, through the
// owner that holds it, and to take its sub-screens off the display tree.
class ProfileScreen {
public:
    virtual ~ProfileScreen() = default;

    // Shows or hides the profile: through the owner that holds it (the player strip or
    // the table screen), or by itself when no owner does.
    virtual void setProfileShown(bool shown) = 0;
    // Takes every sub-screen of the profile off the display tree and forgets them.
    virtual void removeAllStagedChildren() = 0;
    // Closes the profile: shows the table screen (or the lobby) again, takes the profile
    // and its sub-screens away and has the owner that held it forget it.
    virtual void closeProfile() = 0;

    // A sub-screen's close: the profile that opened it is shown again and takes its
    // sub-screens away. False when no profile opened it, or that profile is gone.
    static bool returnTo(const std::weak_ptr<ProfileScreen>& opener)
    {
        auto profile = opener.lock();
        if (!profile)
            return false;
        profile->setProfileShown(true);
        profile->removeAllStagedChildren();
        return true;
    }
};

}
