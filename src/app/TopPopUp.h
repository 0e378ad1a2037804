#pragma once
#include "platform/display/DisplayObjectContainer.h"

#include <string_view>
#include <vector>

namespace pelorax {

// What the desktop's Escape closes before it does what the device's back key does: the
// topmost pop-up or page over the scenes, else one that a scene holds (the lobby's mini
// profile card or tables page). A pop-up closes as a tap on its own close control would:
// the topmost close, cancel, skip or OK button that it shows and that takes taps, those of
// a pop-up within it first. One that shows none (a wait, a question to be answered) stays
// open, and so does everything beneath it.
class TopPopUp {
public:
    enum class Outcome {
        None,   // nothing is open: the back key does its own work
        Closed, // the topmost pop-up was closed
        Kept,   // the topmost pop-up cannot be closed this way
    };

    // The names of close controls, in the order they are looked for within one clip.
    static constexpr std::string_view kCloseControls[] = { "closeBtn", "closeProf", "closeShopBtn", "cancelBtn", "skipBtn", "okBtn" };

    // stage: its shown children, top first, are the pop-ups, but for `scenery` (the
    // document, the player strip, the login page). inScene: pop-ups that a shown scene
    // holds, topmost first, tried once nothing on the stage is open.
    static Outcome close(platform::DisplayObjectContainer& stage, const std::vector<const platform::DisplayObject*>& scenery,
        const std::vector<platform::DisplayObject*>& inScene);
    // Taps the topmost close control shown within the clip; false when there is none.
    static bool pressClose(platform::DisplayObject& popUp);
};

}
