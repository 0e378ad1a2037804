#pragma once
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "support/ManualLoop.h"

#include <memory>
#include <string_view>

namespace test {

// A stage with no window on a manual clock: build a tree on it, move time, click things.
struct HeadlessStage : ManualLoop {
    std::shared_ptr<platform::Stage> stage = platform::Stage::create();

    // Advances by whole display updates at the stage's frame rate.
    void frames(int n) { advance(n * 1000.0 / loop.frameRate()); }
    // Presses and releases the pointer at the centre of the named descendant, as a player would.
    // Fails the test when there is no such object.
    bool click(std::string_view name);
    void clickAt(double x, double y);
    // The screen becomes one of this size, as when the window is resized: the main
    // screen's facts and the stage's visible area and full-screen size change, and the
    // stage sends its RESIZE.
    void resizeScreen(int width, int height);
};

}
