#include "support/TableApp.h"

#include "platform/render/Letterbox.h"
#include "platform/render/Window.h"
#include "support/RenderHeadless.h"
#include "support/SnapshotPath.h"
#include "table/DropdownMenu.h"

#include <gtest/gtest.h>

#include <string>

using namespace pelorax;
using test::TableApp;

// Opened, the menu's three buttons stand whole inside the window, on a wide screen and a
// narrow one.
TEST(TableLayout, TheOpenMenuShowsEachButtonWhole)
{
    for (int width : { 960, 1136 }) {
        TableApp app(std::nullopt, width, 640);
        app.setLocal("me", "5000");
        app.join();
        app.sitDown(4, "me", "1000");
        auto menu = app.screen()->getChildByName<DropdownMenu>("dropDown");
        app.clickOn(menu->getChildByName("menuBtn"));
        app.advance(450);
        ASSERT_TRUE(menu->getMenuOpen());
        auto visible = platform::Letterbox::fit(width, 640).visible;
        for (auto* name : { "standUpBtn", "lobbyBtn", "menuBtn" }) {
            auto box = menu->getChildByName(name)->getBounds(nullptr);
            EXPECT_GE(box.y, 0) << name << " at " << width;
            EXPECT_LE(box.bottom(), 640) << name << " at " << width;
            EXPECT_GE(box.x, visible.x) << name << " at " << width;
            EXPECT_LE(box.right(), visible.right()) << name << " at " << width;
        }
        test::renderWithoutDisplay();
        platform::Window window(app.stage, platform::Window::Options { width, 640, true, "table", 0x0B5D3B });
        EXPECT_TRUE(window.saveSnapshot(test::snapshotPath("table-menu-open-" + std::to_string(width))));
    }
}
