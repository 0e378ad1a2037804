#pragma once
#include "support/LobbyStage.h"

#include "platform/render/Window.h"
#include "support/RenderHeadless.h"
#include "support/SnapshotPath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace test {

// A lobby stage of this width drawn by a window without a display, for the tests that
// look at what the lobby's screens draw and keep a picture of them.
struct LookStage {
    struct NoDisplay {
        NoDisplay() { renderWithoutDisplay(); }
    };

    LookStage(int width, const char* title)
        : s(width, 640)
        , window(s.stage, platform::Window::Options { width, 640, true, title, 0x0B5D3B })
    {
    }

    // Writes what the window shows now to the snapshot of that name.
    void saveSnapshot(const std::string& name)
    {
        auto path = snapshotPath(name);
        EXPECT_TRUE(window.saveSnapshot(path)) << path;
        std::printf("snapshot: %s\n", path.c_str());
    }

    // First, so that the window is made for drawing without a display.
    NoDisplay noDisplay;
    LobbyStage s;
    platform::Window window;
};

}
