/*
 * Checks that the table's controls stand in the right places for the size of the screen. The
 * resize test records the x positions of named controls on a freshly joined table and expects the
 * same numbers from a table resized to that size, and again after resizing back. The menu test
 * opens the drop-down at two widths, compares its buttons with the visible area and saves a
 * snapshot of each.
 */
#include "support/TableApp.h"

#include "platform/render/Letterbox.h"
#include "platform/render/Window.h"
#include "support/RenderHeadless.h"
#include "support/SnapshotPath.h"
#include "table/DropdownMenu.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace pelorax;
using test::TableApp;

namespace {

using Places = std::map<std::string, double>;

// Only x positions are recorded, and the maps are compared exactly, so a resized layout has to
// arrive at the very same doubles as a fresh one.
Places places(TableApp& app)
{
    Places out;
    for (auto* name : { "giftAllBtn", "chatBtn", "chatNotifier", "dropDown", "seat0", "dealerArea" })
        out[name] = app.screen()->getChildByName(name)->x();
    out["logo"] = app.doc->getLogoX();
    return out;
}

// The app lives only inside this call, so each reference table is gone before the table under test
// is built.
Places freshAt(int width, int height)
{
    TableApp app(std::nullopt, width, height);
    app.join();
    return places(app);
}

}

// A table whose screen changes size stands as a table joined at that size would.
TEST(TableLayout, TheTableLaysItsTopButtonsOutAgainForTheNewSize)
{
    struct Case {
        int fromW, fromH, toW, toH;
    };
    for (auto c : { Case { 1136, 640, 960, 640 }, Case { 1136, 640, 800, 600 }, Case { 960, 640, 1136, 640 } }) {
        auto expected = freshAt(c.toW, c.toH);
        auto first = freshAt(c.fromW, c.fromH);
        TableApp app(std::nullopt, c.fromW, c.fromH);
        app.join();
        app.resizeScreen(c.toW, c.toH);
        EXPECT_EQ(places(app), expected) << c.fromW << " to " << c.toW << "x" << c.toH;
        // Going back catches a layout that shifts controls from where they stand instead of
        // placing them anew, as its errors would add up.
        app.resizeScreen(c.fromW, c.fromH);
        EXPECT_EQ(places(app), first) << c.fromW << " to " << c.toW << "x" << c.toH << " and back";
    }
}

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
        // The menu gets 450 ms to open; the bounds below count only once it reports itself open.
        app.advance(450);
        ASSERT_TRUE(menu->getMenuOpen());
        auto visible = platform::Letterbox::fit(width, 640).visible;
        for (auto* name : { "standUpBtn", "lobbyBtn", "menuBtn" }) {
            // Bounds with no reference object are in stage coordinates, the same space as the
            // visible area. The vertical limits are plain 0 and 640, since both windows are 640
            // high.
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
