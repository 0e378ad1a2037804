/*
 * Checks the tree of display objects: the route of events through it, the notices on joining and
 * leaving the stage, and how a pointer position is matched to an object. Tests build boxes, put
 * them on a headless stage, then dispatch events or move the pointer by hand and compare a log of
 * what the listeners saw. A dispatched event goes down through the ancestors, reaches its target
 * and, if it bubbles, climbs back up. Listeners last only as long as their Subscription, which is
 * why the tests keep each one in a variable or a list.
 */
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "support/HeadlessStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {
// The filled rectangle gives the sprite an area that the pointer can hit; x and y are in the
// parent's coordinates, while the drawing starts at the sprite's own origin.
std::shared_ptr<Sprite> box(std::string name, double x, double y, double w, double h)
{
    auto s = std::make_shared<Sprite>();
    s->setName(std::move(name));
    s->setPosition(x, y);
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, w, h);
    return s;
}
}

TEST(DisplayTree, EventsCaptureThenBubbleAndStopPropagationEndsTheRoute)
{
    test::HeadlessStage h;
    auto outer = box("outer", 0, 0, 100, 100);
    auto inner = box("inner", 10, 10, 20, 20);
    outer->addChild(inner);
    h.stage->addChild(outer);

    std::vector<std::string> route;
    // The last argument, true, asks for the capture phase. The number logged is the phase: 1 on
    // the way down, 2 at the target, 3 on the way up.
    auto a = outer->addEventListener("poke", [&](Event& e) { route.push_back("outer-capture:" + std::to_string(int(e.eventPhase()))); }, true);
    auto b = inner->addEventListener("poke", [&](Event& e) { route.push_back("inner:" + std::to_string(int(e.eventPhase()))); });
    auto c = outer->addEventListener("poke", [&](Event& e) {
        route.push_back("outer:" + std::to_string(int(e.eventPhase())));
        // The target stays the object that dispatched the event, while the current target is the
        // one whose listener is running.
        EXPECT_EQ(e.target(), inner.get());
        EXPECT_EQ(e.currentTarget(), outer.get());
        e.stopPropagation();
    });
    // Must stay silent: outer stops the first event before it climbs this far, and the second does
    // not bubble.
    auto d = h.stage->addEventListener("poke", [&](Event&) { route.push_back("stage"); });

    inner->dispatchEvent(Event("poke", true));
    EXPECT_EQ(route, (std::vector<std::string> { "outer-capture:1", "inner:2", "outer:3" }));

    route.clear();
    inner->dispatchEvent(Event("poke", false)); // not bubbling: capture and target only
    EXPECT_EQ(route, (std::vector<std::string> { "outer-capture:1", "inner:2" }));
}

TEST(DisplayTree, StageEventsReachTheWholeSubtreeParentsFirst)
{
    test::HeadlessStage h;
    auto a = box("a", 0, 0, 10, 10);
    auto b = box("b", 0, 0, 10, 10);
    auto c = box("c", 0, 0, 10, 10);
    a->addChild(b);
    b->addChild(c);
    std::vector<std::string> log;
    std::vector<Subscription> subs;
    for (auto* o : { a.get(), b.get(), c.get() }) {
        // An exclamation mark is added if the object has no stage during the event. None is
        // expected, so stage() must still answer while the removal is being announced and turn
        // null only afterwards.
        subs.push_back(o->addEventListener(Events::ADDED_TO_STAGE, [&log, o](Event&) { log.push_back("+" + o->name() + (o->stage() ? "" : "!")); }));
        subs.push_back(o->addEventListener(Events::REMOVED_FROM_STAGE, [&log, o](Event&) { log.push_back("-" + o->name() + (o->stage() ? "" : "!")); }));
    }
    h.stage->addChild(a);
    h.stage->removeChild(a);
    EXPECT_EQ(log, (std::vector<std::string> { "+a", "+b", "+c", "-a", "-b", "-c" }));
    EXPECT_EQ(c->stage(), nullptr);

    // Off the stage, moving children around fires nothing.
    log.clear();
    // Both parents are off the stage here, so c changes parent without a notice.
    b->removeChild(c);
    a->addChild(c);
    EXPECT_TRUE(log.empty());
}

TEST(DisplayTree, HitTestFindsTheTopmostTakerAndMouseChildrenOffAnswersForTheSubtree)
{
    test::HeadlessStage h;
    auto panel = box("panel", 100, 100, 200, 200);
    auto button = box("button", 20, 20, 50, 50);
    auto label = std::make_shared<Shape>(); // shapes take no input: their container does
    label->graphics().beginFill(0);
    label->graphics().drawRect(0, 0, 10, 10);
    button->addChild(label);
    panel->addChild(button);
    h.stage->addChild(panel);

    // The button covers 120 to 170 on the stage, 100 from the panel plus 20 of its own. The point
    // 125 is also inside the label, but a shape takes no input, so the button answers.
    EXPECT_EQ(h.stage->objectUnder(125, 125), button.get());
    EXPECT_EQ(h.stage->objectUnder(250, 250), panel.get());
    // Where no child is hit, the stage itself is the answer rather than null.
    EXPECT_EQ(h.stage->objectUnder(5, 5), h.stage.get());

    panel->setMouseChildren(false);
    EXPECT_EQ(h.stage->objectUnder(125, 125), panel.get());

    // A disabled overlay above lets the pointer through to what lies below.
    auto overlay = box("overlay", 0, 0, 960, 640);
    overlay->setMouseEnabled(false);
    overlay->setMouseChildren(false);
    h.stage->addChild(overlay);
    EXPECT_EQ(h.stage->objectUnder(125, 125), panel.get());

    int clicks = 0;
    auto s = panel->addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    // Aimed at the button by name, but the panel answers for its subtree, so the panel's listener
    // counts the click.
    EXPECT_TRUE(h.click("button"));
    EXPECT_EQ(clicks, 1);
}

TEST(DisplayTree, PressAndReleaseElsewhereIsReleaseOutsideNotClick)
{
    test::HeadlessStage h;
    auto button = box("button", 0, 0, 50, 50);
    h.stage->addChild(button);
    std::vector<std::string> log;
    std::vector<Subscription> subs;
    for (auto type : { MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK, MouseEvent::RELEASE_OUTSIDE, MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT })
        subs.push_back(button->addEventListener(type, [&log, type](Event&) { log.emplace_back(type); }));
    // The first move brings the pointer onto the button, which gives rollOver before the press.
    h.stage->pointerMove(10, 10);
    h.stage->pointerDown(10, 10);
    h.stage->pointerMove(400, 400);
    h.stage->pointerUp(400, 400);
    // The release at 400,400 is outside the 50 by 50 button, so it gets neither mouseUp nor click,
    // but is told of the release because the press began on it.
    EXPECT_EQ(log, (std::vector<std::string> { "rollOver", "mouseDown", "rollOut", "releaseOutside" }));
}

TEST(DisplayTree, MasksClipHitsAndRotationYRoundTripsPoints)
{
    test::HeadlessStage h;
    auto card = box("card", 200, 100, 100, 140);
    h.stage->addChild(card);
    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0);
    // The mask sits at the stage's origin and covers x from 200 to 250, the left half of the card.
    // So 220 hits the card, while 280 is on the card but clipped and falls through to the stage.
    mask->graphics().drawRect(200, 100, 50, 140);
    h.stage->addChild(mask);
    card->setMask(mask);
    EXPECT_EQ(h.stage->objectUnder(220, 150), card.get());
    EXPECT_EQ(h.stage->objectUnder(280, 150), h.stage.get());
    card->setMask(nullptr);

    card->setRotationY(40);
    Point local { 80, 30 };
    Point g = card->localToGlobal(local);
    // Without rotation the point would be at 200 + 80 = 280; turned about the vertical axis, it
    // comes out nearer.
    EXPECT_LT(g.x, 280); // the far edge foreshortens
    Point back = card->globalToLocal(g);
    // A tolerance is needed because going through the rotation and back is floating-point work.
    EXPECT_NEAR(back.x, local.x, 1e-6);
    EXPECT_NEAR(back.y, local.y, 1e-6);
}
