#pragma once
#include "platform/display/MovieClip.h"
#include "platform/time/Loop.h"

#include <vector>

namespace pelorax {

// A glint that twinkles at random moments: each time its timeline reaches the first frame
// it rests there for more than 1 s and at most 2 s, then plays its twinkle through. It
// rests only while it is on the display tree; taken off, its pause is dropped, and put
// back, it waits a fresh pause.
class spinStar_1659 : public platform::MovieClip {
public:
    spinStar_1659();

    // Whether a pause is running.
    bool waiting() const { return m_timer.pending(); }

private:
    void onFirstFrame();
    void startPause();

    platform::Delay m_timer;
    std::vector<platform::Subscription> m_lifecycle;
};

}
