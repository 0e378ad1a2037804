#pragma once
#include "platform/display/MovieClip.h"

namespace pelorax {

// The bust offer: an animated panel of 187 frames that plays when the local player has
// lost all his chips at the table. It runs on by itself; its panel's buttons let it run on
// from the frame labelled "closeWindow", and at its last frame it stops, goes back to its
// first frame and hides.
class HighRollersSlide : public platform::MovieClip {
public:
    static constexpr int kFrames = 187;
    static constexpr const char* kCloseLabel = "closeWindow";

    HighRollersSlide();

    // Shows the offer and plays it from its first frame (again, when it is playing).
    void start();
    void closeWindow();
    void resetHighRollers();
};

}
