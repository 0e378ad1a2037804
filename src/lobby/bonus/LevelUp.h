#pragma once
#include "platform/display/MovieClip.h"

namespace pelorax {

// Announces the local player's level: "Level " and the level text, written the first
// time the pop-up is put on the display tree. OK closes it.
class LevelUp : public platform::MovieClip {
public:
    LevelUp();

protected:
    // Takes the pop-up off its parent.
    virtual void dismiss();

private:
    void onFirstAdded();

    bool m_shown { false };
    platform::Subscription m_added;
    platform::Subscription m_ok;
};

}
