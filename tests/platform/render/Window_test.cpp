/*
 * Drives a headless window with hand-built SDL events and checks what comes out the other side:
 * listeners on the stage, the window's hooks, the open alert, drawn pixels and the count of frames
 * drawn. The fixture owns one stage and one window on it; its helpers take points in stage units,
 * map them to window pixels and pass them to handleEvent, so each click also tests the mapping
 * back. Alerts and the main screen are reached through static calls and shared between tests, so
 * open dialogs are closed after each test and a changed screen is set again.
 */
#include "platform/device/Dialog.h"
#include "platform/device/NativeAlert.h"
#include "platform/device/Screen.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/render/Window.h"
#include "platform/tween/Tween.h"
#include "support/HeadlessStage.h"
#include "support/RenderHeadless.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// The rectangle is drawn from the object's own origin and then placed with setPosition, so a later
// setX or setY moves it to that stage place.
std::shared_ptr<Sprite> box(double x, double y, double w, double h, std::uint32_t color, const char* name)
{
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->graphics().beginFill(color);
    s->graphics().drawRect(0, 0, w, h);
    s->setPosition(x, y);
    return s;
}

// A headless window of an odd size, so that stage and window pixels differ: 1200 x 600
// shows the stage at 0.9375 with 150 pixels of margin on the left.
struct WindowTest : ::testing::Test {
    WindowTest() { test::renderWithoutDisplay(); }
    // Open dialogs are held statically and would carry over into the next test, where they would
    // take its clicks and keys. The body runs before the members are destroyed, so the window
    // still exists while they close.
    ~WindowTest() override { Dialog::closeAll(); }

    test::HeadlessStage h;
    // Declared after h because it is built on h's stage; members are destroyed in reverse order,
    // so the window goes first.
    Window window { h.stage, Window::Options { 1200, 600, true, "test", 0x0B5D3B } };

    // Stage units to window pixels: (150, 150) becomes 150 + 150 * 0.9375 = 290.625 across and
    // 140.625 down.
    Point device(double stageX, double stageY) const { return window.letterbox().view.apply({ stageX, stageY }); }
    // SDL_Event is a union, so the position is written through the member that belongs to the
    // type. SDL's mouse positions are whole pixels, so the fraction is cut off here.
    void mouse(Uint32 type, Point stagePoint)
    {
        SDL_Event e {};
        e.type = type;
        auto p = device(stagePoint.x, stagePoint.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = int(p.x);
            e.motion.y = int(p.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = int(p.x);
            e.button.y = int(p.y);
        }
        window.handleEvent(e);
    }
    void click(Point stagePoint)
    {
        mouse(SDL_MOUSEBUTTONDOWN, stagePoint);
        mouse(SDL_MOUSEBUTTONUP, stagePoint);
    }
    // Sends a single event, a key down unless told otherwise; no key up follows it.
    void key(SDL_Keycode sym, Uint32 type = SDL_KEYDOWN)
    {
        SDL_Event e {};
        e.type = type;
        e.key.keysym.sym = sym;
        window.handleEvent(e);
    }
};

}

TEST_F(WindowTest, ReportsTheVisibleAreaAndScreenToTheStage)
{
    ASSERT_TRUE(window.valid()) << window.error();
    // At 0.9375 the window could show 1200 / 0.9375 = 1280 units, but the view stops at 1136: the
    // 960 of the stage and 88 on either side.
    EXPECT_EQ(h.stage->visibleBounds(), (Rectangle { -88, 0, 1136, 640 }));
    EXPECT_EQ(h.stage->fullScreenWidth(), 1200);
    EXPECT_EQ(h.stage->fullScreenHeight(), 600);
    EXPECT_EQ(Screen::mainScreen().resolutionX(), 1200);

    // A screen given on the command line stays what the game is told.
    Screen::mainScreen().set(2048, 1536, 264);
    Window::Options given { 1200, 600, true, "test", 0x0B5D3B, std::make_pair(2048, 1536) };
    // A second window on the same stage, still 1200 x 600, so a 2048 read back can only come from
    // the given screen and not from the window's size.
    Window other(h.stage, given);
    EXPECT_EQ(h.stage->fullScreenWidth(), 2048);
    EXPECT_EQ(Screen::mainScreen().resolutionX(), 2048);
    EXPECT_EQ(Screen::mainScreen().dpi(), 264);
    // The main screen outlives this test, so it must not be left at 2048 x 1536.
    Screen::mainScreen().set(1136, 640, 160);
}

TEST_F(WindowTest, ClickReachesTheTopmostMouseEnabledObjectInStageUnits)
{
    auto under = box(100, 100, 200, 200, 0xFF0000, "under");
    auto cover = box(100, 100, 200, 200, 0x00FF00, "cover");
    // The cover lies exactly over the other box and was added later, so it would win the click if
    // it were not passed over.
    cover->setMouseEnabled(false);
    auto other = box(600, 100, 100, 100, 0x0000FF, "other");
    h.stage->addChild(under);
    h.stage->addChild(cover);
    h.stage->addChild(other);
    std::vector<std::string> clicks;
    Point at;
    Subscription subs[2];
    subs[0] = under->addEventListener(MouseEvent::CLICK, [&](Event& e) {
        clicks.push_back("under");
        auto& m = static_cast<MouseEvent&>(e);
        at = { m.stageX, m.stageY };
    });
    subs[1] = other->addEventListener(MouseEvent::CLICK, [&](Event&) { clicks.push_back("other"); });

    click({ 150, 150 });
    click({ 650, 150 });
    // Nothing lies at this point, so neither listener may add to the list.
    click({ 500, 500 });
    EXPECT_EQ(clicks, (std::vector<std::string> { "under", "other" }));
    // One window pixel is 1 / 0.9375, about 1.07 stage units. Cutting 290.625 to 290 gives back
    // 149.33, so the tolerance must be more than one pixel's worth.
    EXPECT_NEAR(at.x, 150, 1.5);
    EXPECT_NEAR(at.y, 150, 1.5);
}

TEST_F(WindowTest, TouchIsTheSinglePointer)
{
    auto target = box(100, 100, 200, 200, 0xFF0000, "target");
    h.stage->addChild(target);
    int taps = 0;
    auto sub = target->addEventListener(MouseEvent::CLICK, [&](Event&) { ++taps; });
    // SDL gives finger positions as fractions of the window, hence the division by its size: pixel
    // 290.625 of 1200 is sent as about 0.242.
    auto finger = [&](Uint32 type, SDL_FingerID id, Point stagePoint) {
        SDL_Event e {};
        e.type = type;
        e.tfinger.fingerId = id;
        auto p = device(stagePoint.x, stagePoint.y);
        e.tfinger.x = float(p.x / 1200);
        e.tfinger.y = float(p.y / 600);
        window.handleEvent(e);
    };
    finger(SDL_FINGERDOWN, 1, { 150, 150 });
    finger(SDL_FINGERDOWN, 2, { 800, 500 }); // a second finger is ignored
    finger(SDL_FINGERUP, 2, { 800, 500 });
    // The first finger lifts 10 units from where it pressed, still within the target, so press and
    // release make one click despite the other finger in between.
    finger(SDL_FINGERUP, 1, { 160, 160 });
    EXPECT_EQ(taps, 1);
}

TEST_F(WindowTest, DeviceKeysReachTheStageThenTheLifecycle)
{
    std::vector<unsigned> heard;
    std::vector<std::pair<unsigned, bool>> device;
    bool prevent = false;
    auto sub = h.stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        heard.push_back(static_cast<KeyboardEvent&>(e).keyCode);
        if (prevent)
            e.preventDefault();
    });
    window.onDeviceKey = [&](unsigned code, bool notPrevented) { device.emplace_back(code, notPrevented); };

    key(SDLK_ESCAPE);
    // Stays set for the remaining keys, which is why the hook hears false for each device key
    // after the first.
    prevent = true;
    key(SDLK_ESCAPE);
    key(SDLK_F1);
    key(SDLK_F3);
    key(SDLK_a);
    EXPECT_EQ(heard, (std::vector<unsigned> { Keyboard::BACK, Keyboard::BACK, Keyboard::MENU, Keyboard::SEARCH, 'A' }));
    // The hook is called even when a listener prevented the default, with false to tell it so. The
    // letter reaches the stage but is no device key, so it is absent here.
    EXPECT_EQ(device, (std::vector<std::pair<unsigned, bool>> {
                          { Keyboard::BACK, true }, { Keyboard::BACK, false }, { Keyboard::MENU, false }, { Keyboard::SEARCH, false } }));
}

TEST_F(WindowTest, TypedTextGoesToTheFocusedField)
{
    auto field = std::make_shared<TextField>();
    field->setType(TextField::Type::Input);
    field->setBoxSize(200, 30);
    field->setPosition(100, 100);
    h.stage->addChild(field);
    // Text goes to whichever field has focus, so the click must come before the typing.
    click({ 150, 110 });
    ASSERT_EQ(h.stage->focus(), field.get());
    SDL_Event e {};
    e.type = SDL_TEXTINPUT;
    // In UTF-8 the second letter takes two bytes. Backspace must remove both; taking off one byte
    // would leave a broken character instead of "h".
    std::strcpy(e.text.text, "hé");
    window.handleEvent(e);
    key(SDLK_BACKSPACE);
    EXPECT_EQ(field->text(), "h");
}

TEST_F(WindowTest, FocusAndCloseGoToTheirHooks)
{
    std::vector<std::string> calls;
    window.onActivate = [&] { calls.push_back("activate"); };
    window.onDeactivate = [&] { calls.push_back("deactivate"); };
    window.onClose = [&] { calls.push_back("close"); };
    for (auto ev : { SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_CLOSE }) {
        SDL_Event e {};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(ev);
        window.handleEvent(e);
    }
    EXPECT_EQ(calls, (std::vector<std::string> { "deactivate", "activate", "close" }));
}

TEST_F(WindowTest, AlertIsModalAndAnsweredByKeysOrClicks)
{
    // Covers the whole 960 x 640 stage, so any click that slipped past an alert would be counted.
    auto under = box(0, 0, 960, 640, 0xFF0000, "under");
    h.stage->addChild(under);
    int stageClicks = 0, stageKeys = 0;
    auto s1 = under->addEventListener(MouseEvent::CLICK, [&](Event&) { ++stageClicks; });
    auto s2 = h.stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { ++stageKeys; });
    std::vector<std::string> answers;
    auto answer = [&](std::size_t, const std::string& label) { answers.push_back(label); };

    NativeAlert::show("Oops!", "It looks like you've lost your network connection.", { "OK", "Cancel" }, answer);
    // Return picks the first button and Escape, below, the last. Each alert is answered before the
    // next is shown.
    key(SDLK_RETURN);
    NativeAlert::show("Leave?", "Leave the table?", { "Yes", "No" }, answer);
    key(SDLK_ESCAPE);
    NativeAlert::show("Sorry!", "You have timed out of your game.", { "OK", "Later" }, answer);
    click({ 480, 320 }); // on the panel, not a button: nothing
    // Read while the alert is open. The rectangles are in stage units, so they can go straight to
    // click.
    auto buttons = window.dialogs().buttonRects();
    ASSERT_EQ(buttons.size(), 2u);
    click({ buttons[1].x + 10, buttons[1].y + 10 });

    EXPECT_EQ(answers, (std::vector<std::string> { "OK", "No", "Later" }));
    EXPECT_EQ(stageClicks, 0);
    EXPECT_EQ(stageKeys, 0);
    EXPECT_EQ(Dialog::current(), nullptr);
    // The same point that did nothing on the panel now reaches the stage, which shows that input
    // is released once the last alert is answered.
    click({ 480, 320 });
    EXPECT_EQ(stageClicks, 1);
}

TEST_F(WindowTest, AlertIsDrawnOverTheStageInTheHouseStyle)
{
    SoftwareCanvas canvas(1136, 640);
    NativeAlert::show("Error", "Connection timed out", { "OK", "Cancel" });
    // Hides the helper function of the same name within this test. At 1136 x 640 the scale is 1,
    // and stage x = 0 falls on pixel 88.
    auto box = Letterbox::fit(1136, 640);
    canvas.renderer().drawStage(*h.stage, box, 0x0B5D3B);
    window.dialogs().draw(canvas.renderer(), box);
    auto img = canvas.pixels();
    auto buttons = window.dialogs().buttonRects();
    ASSERT_EQ(buttons.size(), 2u);
    // Despite its name, this gives a point 6 units in from the left edge at half the height, where
    // the button's plain fill is expected rather than its label.
    auto centre = [&](const Rectangle& r) { return box.view.apply({ r.x + 6, r.y + r.height / 2 }); };
    auto ok = centre(buttons[0]), cancel = centre(buttons[1]);
    EXPECT_EQ(img.rgb(int(ok.x), int(ok.y)), 0xE8B64Au);     // the main action in gold
    EXPECT_EQ(img.rgb(int(cancel.x), int(cancel.y)), 0x2F3A4Cu); // the other in slate
    // The felt outside the panel is dimmed.
    EXPECT_LT(img.green(20, 20), 0x5D);
    // Together with the line above: darker than the background's green of 0x5D, yet not black.
    // Pixel (20, 20) is stage x = -68, so the side margin is dimmed too.
    EXPECT_GT(img.green(20, 20), 0x10);
}

// The panel widens for a long title and for its text's lines, so that neither is cut nor
// leaves a word on a line of its own; a title longer than the stage wraps. The panel is
// opaque: the screen behind does not show through its text.
TEST_F(WindowTest, AlertPanelFitsItsTitleAndTextAndHidesTheScreenBehind)
{
    // Collects the text fields in child order: the title comes first, then the message. It reads
    // the panel of the alert now open, so it is called again after each show.
    auto texts = [&] {
        std::vector<std::shared_ptr<const TextField>> out;
        for (auto& child : window.dialogs().panel()->children())
            if (auto t = std::dynamic_pointer_cast<const TextField>(child))
                out.push_back(t);
        return out;
    };
    // A field keeps a gutter on both sides, so text is uncut only if it fits the box less two
    // gutters.
    auto whole = [](const TextField& t) {
        EXPECT_LE(t.textWidth(), t.boxWidth() - 2 * TextField::kGutter) << t.text();
        EXPECT_LE(t.textHeight(), t.boxHeight() - 2 * TextField::kGutter) << t.text();
    };

    NativeAlert::show("Select Friends for Pelorax Poker Requests", "Join me at the Pelorax Poker tables, here's $25B chips to get you started!",
        { "Send", "Cancel" });
    auto shown = texts();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0]->numLines(), 1) << "the title on one line";
    whole(*shown[0]);
    Dialog::closeAll();

    NativeAlert::show("Level Up!", "Congratulations! You have just reached a new Level!\nYou are now at level 3. Multi Billionaire", { "OK" });
    shown = texts();
    ASSERT_GE(shown.size(), 2u);
    // The message holds one line break, so two lines mean that neither half had to wrap.
    EXPECT_EQ(shown[1]->numLines(), 2) << shown[1]->getLineText(1);
    whole(*shown[1]);
    Dialog::closeAll();

    std::string title;
    // Each round adds 14 characters, so the loop ends after 11 rounds with 154.
    while (title.size() < 150)
        title += "Pelorax Poker ";
    NativeAlert::show(title, "Short.", { "OK" });
    shown = texts();
    ASSERT_GE(shown.size(), 1u);
    EXPECT_GT(shown[0]->numLines(), 1) << "a title longer than the stage wraps";
    whole(*shown[0]);
    EXPECT_LE(window.dialogs().panel()->getBounds(nullptr).width, 760);

    // Over a red stage, the panel's own colour shows beside its text, unmixed.
    h.stage->addChild(box(-88, 0, 1136, 640, 0xFF0000, "under"));
    SoftwareCanvas canvas(1136, 640);
    auto letterbox = Letterbox::fit(1136, 640);
    canvas.renderer().drawStage(*h.stage, letterbox, 0x0B5D3B);
    window.dialogs().draw(canvas.renderer(), letterbox);
    auto panel = window.dialogs().panel()->getBounds(nullptr);
    auto inside = letterbox.view.apply({ panel.x + 10, panel.bottom() - 10 });
    // Compared exactly, since a slightly clear panel would show at once: with a tenth of the red
    // stage mixed in, its red of 30 would rise to about 52.
    EXPECT_EQ(canvas.pixels().rgb(int(inside.x), int(inside.y)), 0x1E2430u);
}

TEST_F(WindowTest, AnAlertTextTooLongForTheStageShowsTheLinesThatFitAndKeepsItsButtonsOnIt)
{
    // As long as an alert takes (4000 characters), in words that wrap.
    std::string text;
    while (text.size() + 5 <= NativeAlert::kMaxTextCharacters)
        text += "word ";
    // The words fill the limit exactly, 800 of 5 characters, so the long run of x is all cut off
    // and what remains can wrap.
    NativeAlert::show("Table Closed", text + std::string(100000, 'x'), { "OK" });
    ASSERT_EQ(Dialog::current()->text().size(), NativeAlert::kMaxTextCharacters);
    auto buttons = window.dialogs().buttonRects();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_GE(buttons[0].y, 0);
    EXPECT_LE(buttons[0].y + buttons[0].height, 640);
}

// A frame is drawn only when something shown changed since the last, and then at once.
TEST_F(WindowTest, StillStageDrawsNoFrameAndAChangeDrawsTheNext)
{
    ASSERT_TRUE(window.valid()) << window.error();
    auto chip = box(100, 100, 40, 40, 0xC62828, "chip");
    auto holder = std::make_shared<Sprite>();
    h.stage->addChild(holder);
    holder->addChild(chip);
    auto label = std::make_shared<TextField>();
    label->setText("$1,000");
    holder->addChild(label);
    // Kept outside the case that creates it, so that the tween lives on through the updates that
    // follow.
    std::unique_ptr<Tween> tween;

    struct Case {
        const char* what;
        std::function<void()> change;
        int frames; // drawn over the next 10 display updates
    };
    // The cases run in order on the same objects and build on one another: setting x to 120 again
    // is no change only because the case before set it, and Return needs the alert just shown.
    std::vector<Case> cases {
        { "nothing", [] { }, 0 },
        { "a property", [&] { chip->setX(120); }, 1 },
        { "the same value again", [&] { chip->setX(120); chip->setAlpha(1); }, 0 },
        { "a property deep down, off the stage and back", [&] { h.stage->removeChild(holder); chip->setY(50); h.stage->addChild(holder); }, 1 },
        { "a text edit", [&] { label->setText("$2,000"); }, 1 },
        { "a drawing", [&] { chip->graphics().drawCircle(5, 5, 5); }, 1 },
        { "a child added", [&] { holder->addChild(box(0, 0, 5, 5, 0xFFFFFF, "dot")); }, 1 },
        { "a child moved to the top", [&] { holder->setChildIndex(chip.get(), holder->numChildren() - 1); }, 1 },
        { "a filter", [&] { chip->setFilters({ GlowFilter {} }); }, 1 },
        { "a picture", [&] { holder->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4))); }, 1 },
        { "a tween of 5 updates", [&] {
             tween = std::make_unique<Tween>(chip, "alpha", Easing::linear, 1, 0.5, 5, false);
             tween->start();
         }, 5 },
        { "an alert", [&] { NativeAlert::show("Oops!", "Lost", { "OK" }); }, 1 },
        { "the alert answered", [&] { key(SDLK_RETURN); }, 1 },
    };
    h.frames(1);
    for (auto& c : cases) {
        // Lets whatever the previous case left to draw be drawn before the count is taken.
        h.frames(2);
        auto before = window.framesDrawn();
        c.change();
        // The change shows on the very next display update.
        h.frames(1);
        EXPECT_EQ(window.framesDrawn() - before, std::uint64_t(c.frames > 0 ? 1 : 0)) << c.what;
        h.frames(9);
        // Ten updates in all. The tween must have drawn 5 frames and then stopped; a single change
        // must not be drawn twice.
        EXPECT_EQ(window.framesDrawn() - before, std::uint64_t(c.frames)) << c.what;
    }
}
