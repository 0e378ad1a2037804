/*
 * Checks that JSON layouts become trees of display objects. define stores a layout under a symbol
 * name, and create builds it, using a registered class if the symbol has one. A layout may place
 * other symbols by name, and those are built as part of it. The library is a single shared
 * instance, so each test defines the symbols it needs. Names that cannot be built give a null
 * pointer instead of an error.
 */
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/library/Library.h"
#include "support/HeadlessStage.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
// The light is tied to the label "on", so it exists on frame 2 only; the children without a label
// are there on both frames.
const char* kBadge = R"({
  "frames": 2,
  "labels": { "off": 1, "on": 2 },
  "children": [
    { "name": "bg", "type": "shape", "draw": [["fill", "#1E2430", 0.92], ["roundRect", 0, 0, 120, 40, 12]] },
    { "name": "caption", "type": "text", "x": 8, "y": 10, "width": 104, "height": 20,
      "text": "Quick Play", "size": 14, "color": "#FFFFFF", "bold": true, "align": "center" },
    { "name": "light", "type": "shape", "label": "on", "draw": [["fill", "#E8B64A"], ["circle", 110, 10, 4]] },
    { "name": "inner", "type": "sprite", "x": 5, "children": [ { "name": "dot", "type": "shape", "draw": [["fill", 0], ["rect", 0, 0, 2, 2]] } ] }
  ]
})";

// A class bound to a symbol finds its children by instance name in its constructor.
class Badge : public MovieClip {
public:
    // The base constructor builds the symbol's children, so they can already be looked up in this
    // body. The name must match the symbol the class is registered for.
    Badge()
        : MovieClip("TestBadge")
    {
        caption = getChildByName<TextField>("caption");
        // Holds the clip on its first frame, "off", instead of letting it play on to "on".
        stop();
    }
    std::shared_ptr<TextField> caption;
};
}

TEST(Library, LayoutBuildsNamedChildrenFramesAndNestedSymbols)
{
    auto& lib = Library::instance();
    lib.define("TestBadge", kBadge);
    lib.define("TestPanel", R"({ "children": [ { "name": "badge", "type": "symbol", "symbol": "TestBadge", "x": 30, "y": 40 } ] })");

    auto panel = lib.create<MovieClip>("TestPanel");
    ASSERT_NE(panel, nullptr);
    auto badge = panel->getChildByName<MovieClip>("badge");
    ASSERT_NE(badge, nullptr);
    // The position comes from the panel's layout, where the badge is placed, not from the badge's
    // own.
    EXPECT_EQ(badge->x(), 30);
    EXPECT_EQ(badge->totalFrames(), 2);
    auto caption = badge->getChildByName<TextField>("caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Quick Play");
    EXPECT_TRUE(caption->defaultTextFormat().bold);
    EXPECT_EQ(caption->defaultTextFormat().align, TextFormat::Align::Center);
    // The dot lies two levels further down, in inner inside the badge, so the search must go
    // through nested symbols and sprites.
    EXPECT_NE(panel->findDescendant("dot"), nullptr);

    // The badge is on frame 1, "off", where the light does not exist yet.
    EXPECT_EQ(badge->getChildByName("light"), nullptr);
    badge->gotoAndStop(std::string("on"));
    EXPECT_NE(badge->getChildByName("light"), nullptr);

    // The background's bounds come from its drawing.
    auto bg = badge->getChildByName("bg");
    // The rounded rectangle is drawn 120 by 40, and the layout gives bg no width or height of its
    // own.
    EXPECT_DOUBLE_EQ(bg->width(), 120);
    EXPECT_DOUBLE_EQ(bg->height(), 40);
}

TEST(Library, RegisteredClassIsBuiltForItsSymbolAndUnknownOrBrokenSymbolsGiveNothing)
{
    auto& lib = Library::instance();
    // Defined again so that this test also works when it is run alone.
    lib.define("TestBadge", kBadge);
    lib.registerClass<Badge>("TestBadge");
    auto made = lib.create<Badge>("TestBadge");
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->caption, nullptr);
    EXPECT_EQ(made->caption->text(), "Quick Play");

    EXPECT_EQ(lib.create("NoSuchSymbol"), nullptr);
    // A name that looks like a path is treated as an unknown symbol.
    EXPECT_EQ(lib.create("../etc/passwd"), nullptr);
    // define takes the broken text without complaint; the fault shows only when the symbol is
    // created.
    lib.define("Broken", "{ not json");
    EXPECT_EQ(lib.create("Broken"), nullptr);
    lib.define("Loop", R"({ "children": [ { "type": "symbol", "symbol": "Loop" } ] })");
    EXPECT_NE(lib.create("Loop"), nullptr); // stops nesting instead of running away
    lib.clear(true);
}
