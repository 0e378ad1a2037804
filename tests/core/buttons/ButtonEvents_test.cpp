/*
 * Checks how pointer input on a headless stage turns into button-style events, and how a switch, a
 * tick box and a slider thumb show them in their frames. ButtonStage registers nothing itself:
 * each test registers the button with SimpleMouseEventHandler, and the stage records the events in
 * order. SwitchStage places one control and presses and releases at its centre. The handler's
 * registrations are shared between tests, so ButtonStage removes its own at the end.
 */
#include "app/LibraryClasses.h"
#include "core/events/SimpleMouseEvent.h"
#include "core/ui/OnOff.h"
#include "core/ui/SimpleMouseEventHandler.h"
#include "core/ui/TickBox.h"
#include "core/ui/sliderHandle.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "support/HeadlessStage.h"

#include <gtest/gtest.h>

using namespace pelorax;

namespace {

// A stage with a 100 x 100 button at (100, 100) whose button-style events are recorded.
struct ButtonStage : test::HeadlessStage {
    std::shared_ptr<platform::Sprite> button = std::make_shared<platform::Sprite>();
    std::vector<std::string> heard;
    std::vector<platform::Subscription> subscriptions;

    ButtonStage()
    {
        // The drawn square is what the pointer can hit: it covers 100 to 200 both ways, so 150 and
        // 160 lie inside and 400 outside.
        button->graphics().beginFill(0xFFFFFF);
        button->graphics().drawRect(0, 0, 100, 100);
        button->setPosition(100, 100);
        stage->addChild(button);
        // All seven types go into one list, so a test sees a missing event, an extra one and a
        // wrong order alike.
        for (auto type : { SimpleMouseEvent::PRESS, SimpleMouseEvent::RELEASE, SimpleMouseEvent::RELEASE_OUTSIDE,
                 SimpleMouseEvent::ROLL_OVER, SimpleMouseEvent::ROLL_OUT, SimpleMouseEvent::DRAG_OVER, SimpleMouseEvent::DRAG_OUT })
            subscriptions.push_back(button->addEventListener(type, [this](platform::Event& e) { heard.push_back(e.type()); }));
    }
    // The registration is static and would outlast this stage. A test may already have
    // unregistered the button, which is allowed.
    ~ButtonStage() { SimpleMouseEventHandler::unregisterClip(button.get()); }
    // A press at one point and a release at another, the pointer moving between them.
    void pressAndRelease(double x0, double y0, double x1, double y1)
    {
        // The pointer arrives before it presses, which is why each expected list starts with
        // onRollOver.
        stage->pointerMove(x0, y0);
        stage->pointerDown(x0, y0);
        stage->pointerMove(x1, y1);
        stage->pointerUp(x1, y1);
    }
};

using Heard = std::vector<std::string>;

}

TEST(SimpleMouseEventHandler, PressAndReleaseInsideOrOutsideWithAndWithoutTheFocus)
{
    struct Case {
        const char* what;
        bool focused;
        bool releaseInside;
        Heard expected;
    };
    // Focus decides two of the events: onRelease comes only when the button has it at a release
    // inside, and onDragOut only when it has it while the pointer leaves. onReleaseOutside comes
    // either way.
    Case cases[] = {
        { "release over it", false, true, { "onRollOver", "onPress" } },
        { "release over it, focused", true, true, { "onRollOver", "onPress", "onRelease" } },
        { "release off it", false, false, { "onRollOver", "onPress", "onReleaseOutside" } },
        { "release off it, focused", true, false, { "onRollOver", "onPress", "onDragOut", "onReleaseOutside" } },
    };
    for (auto& c : cases) {
        ButtonStage s;
        SimpleMouseEventHandler::registerClip(s.button);
        // A press takes the focus away from anything but a text field; a clip keeps the
        // focus only when code gives it back during the press.
        s.subscriptions.push_back(s.button->addEventListener(platform::MouseEvent::MOUSE_DOWN, [&](platform::Event&) {
            // Runs during the press, after the stage has taken the focus away; giving the focus
            // before the press would have no effect.
            if (c.focused)
                s.stage->setFocus(s.button.get());
        }));
        s.pressAndRelease(150, 150, c.releaseInside ? 160 : 400, c.releaseInside ? 160 : 400);
        EXPECT_EQ(s.heard, c.expected) << c.what;
    }
}

TEST(SimpleMouseEventHandler, HoverGivesRollOverAndRollOutAndUnregisteringStopsTheEvents)
{
    ButtonStage s;
    SimpleMouseEventHandler::registerClip(s.button);
    s.stage->pointerMove(150, 150);
    s.stage->pointerMove(400, 400);
    EXPECT_EQ(s.heard, (Heard { "onRollOver", "onRollOut" }));

    SimpleMouseEventHandler::unregisterClip(s.button.get());
    EXPECT_FALSE(SimpleMouseEventHandler::isRegistered(s.button.get()));
    // Forgets the earlier hover, so the list shows only what arrives after unregistering.
    s.heard.clear();
    s.pressAndRelease(150, 150, 400, 400);
    EXPECT_TRUE(s.heard.empty());
    // Unregistering a clip that is not registered is harmless.
    SimpleMouseEventHandler::unregisterClip(s.button.get());
}

TEST(SimpleMouseEventHandler, TheTableDoesNotKeepAClipAlive)
{
    std::weak_ptr<platform::Sprite> gone;
    {
        auto clip = std::make_shared<platform::Sprite>();
        gone = clip;
        SimpleMouseEventHandler::registerClip(clip);
    }
    // The clip was never unregistered, so it can be gone only if the handler holds no owning
    // pointer to it.
    EXPECT_TRUE(gone.expired());
}

namespace {

struct SwitchStage : test::HeadlessStage {
    // Done before place() builds the first control, so the library classes are already registered
    // by then.
    SwitchStage() { registerLibraryClasses(); }
    template<typename T>
    std::shared_ptr<T> place()
    {
        auto clip = std::make_shared<T>();
        clip->setPosition(100, 100);
        stage->addChild(clip);
        return clip;
    }
    void press(const platform::DisplayObject& clip)
    {
        // Bounds relative to no parent are in stage coordinates, as the pointer calls need. The
        // move comes first, so the control is hovered before it is pressed.
        auto box = clip.getBounds(nullptr);
        stage->pointerMove(box.x + box.width / 2, box.y + box.height / 2);
        stage->pointerDown(box.x + box.width / 2, box.y + box.height / 2);
    }
    void release(const platform::DisplayObject& clip)
    {
        // Measured anew, because the press may have moved the control to a frame of another size.
        auto box = clip.getBounds(nullptr);
        stage->pointerUp(box.x + box.width / 2, box.y + box.height / 2);
    }
};

}

TEST(OnOff, FramesFollowThePointerAndAClickFlipsTheStateThroughTheCallback)
{
    SwitchStage s;
    auto sw = s.place<OnOff>();
    std::vector<bool> calls;
    sw->setCallback([&](bool on) { calls.push_back(on); });
    EXPECT_TRUE(sw->getState());

    // The switch starts on, so the press already shows "off_over". The release settles on plain
    // "off" although the pointer is still over it; the over look returns only after leaving and
    // coming back.
    s.press(*sw); // hover, then press: the look of the state it is about to take
    EXPECT_EQ(sw->currentLabel(), "off_over");
    s.release(*sw);
    EXPECT_EQ(sw->currentLabel(), "off");
    EXPECT_EQ(calls, (std::vector<bool> { false }));
    EXPECT_FALSE(sw->getState());

    s.stage->pointerMove(500, 500);
    EXPECT_EQ(sw->currentLabel(), "off");
    s.stage->pointerMove(sw->x() + 5, sw->y() + 5);
    EXPECT_EQ(sw->currentLabel(), "off_over");

    // Code may set the state too; the callback hears it even when nothing changes.
    sw->changeState(true);
    sw->changeState(true);
    EXPECT_EQ(calls, (std::vector<bool> { false, true, true }));
    EXPECT_EQ(sw->currentLabel(), "on");
    // With false as the second argument the frame is left alone, so the label still reads "on".
    sw->changeState(false, false);
    EXPECT_EQ(sw->currentLabel(), "on");
}

TEST(OnOff, PutOnTheStageAgainItNoLongerHearsButtonEvents)
{
    SwitchStage s;
    auto sw = s.place<OnOff>();
    // Leaving the stage ends its button listening for good; if it still listened, the hover below
    // would show "on_over".
    s.stage->removeChild(sw);
    s.stage->addChild(sw);
    s.stage->pointerMove(sw->x() + 5, sw->y() + 5);
    EXPECT_EQ(sw->currentLabel(), "on");
}

TEST(TickBox, StartsOffAndAClickMovesStraightToTheOtherState)
{
    SwitchStage s;
    auto box = s.place<TickBox>();
    EXPECT_FALSE(box->getIsOn());
    EXPECT_EQ(box->currentLabel(), "off");
    s.press(*box);
    EXPECT_EQ(box->currentLabel(), "on_over");
    s.release(*box);
    EXPECT_TRUE(box->getIsOn());
    EXPECT_EQ(box->currentLabel(), "on");
    // Changes the stored value but not the frame, so the label stays "on" until the next button
    // event draws it anew.
    box->setIsOn(false);
    EXPECT_EQ(box->currentLabel(), "on");
    // Unlike the switch it hears the button events on every stay on the stage.
    s.stage->removeChild(box);
    s.stage->addChild(box);
    // The pointer still rests over the box from the click, so it has to leave first for the next
    // move to count as a roll-over. The hover then shows "off_over", the look of the value set
    // above.
    s.stage->pointerMove(500, 500);
    s.stage->pointerMove(box->x() + 5, box->y() + 5);
    EXPECT_EQ(box->currentLabel(), "off_over");
}

TEST(sliderHandle, ShowsIdleOverAndHeldAndReleaseAnywhereEndsTheHold)
{
    SwitchStage s;
    auto thumb = s.place<sliderHandle>();
    // Frame 1 is idle, 2 is hovered and 3 is held.
    EXPECT_EQ(thumb->currentFrame(), 1);
    s.stage->pointerMove(thumb->x(), thumb->y());
    EXPECT_EQ(thumb->currentFrame(), 2);
    s.stage->pointerDown(thumb->x(), thumb->y());
    EXPECT_EQ(thumb->currentFrame(), 3);
    s.stage->pointerMove(600, 600);
    EXPECT_EQ(thumb->currentFrame(), 3); // still held
    // Let go away from the thumb, so it returns to idle; the release over it further down leaves
    // it hovered, on frame 2.
    s.stage->pointerUp(600, 600);
    EXPECT_FALSE(thumb->isHeld());
    EXPECT_EQ(thumb->currentFrame(), 1);

    s.stage->pointerMove(thumb->x(), thumb->y());
    s.stage->pointerDown(thumb->x(), thumb->y());
    s.stage->pointerUp(thumb->x(), thumb->y());
    EXPECT_EQ(thumb->currentFrame(), 2);

    // Off the stage it hears nothing, the stage's pointer-up included.
    s.stage->pointerDown(thumb->x(), thumb->y());
    // Removed while held: the pointer-up that follows is not heard, so the thumb stays on frame 3.
    s.stage->removeChild(thumb);
    s.stage->pointerUp(600, 600);
    EXPECT_EQ(thumb->currentFrame(), 3);
}
