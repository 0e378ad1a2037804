/*
 * Checks the easing curves at known points, then tweens that move a sprite's properties as a
 * headless stage advances frame by frame. The frame rates are chosen so that durations are whole
 * numbers of frames.
 */
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"
#include "support/HeadlessStage.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

TEST(Easing, KnownPoints)
{
    struct Case {
        EasingFunction f;
        double t, expected;
    };
    // Over d = 1 from 0 by 100.
    Case cases[] = {
        { &Easing::linear, 0.25, 25 },
        { &Easing::strongEaseIn, 0.5, 100 * 0.03125 },
        { &Easing::strongEaseOut, 0.5, 100 * (1 - 0.03125) },
        { &Easing::strongEaseInOut, 0.25, 50 * 0.03125 },
        { &Easing::regularEaseIn, 0.5, 25 },
        { &Easing::regularEaseOut, 0.5, 75 },
        { &Easing::strongEaseIn, 1, 100 },
        { &Easing::strongEaseOut, 0, 0 },
    };
    // The arguments are time, start, change and duration. 0.03125 is 0.5 to the fifth power, the
    // strong curve; the regular one squares, so 0.5 gives 25.
    for (auto& c : cases)
        EXPECT_NEAR(c.f(c.t, 0, 100, 1), c.expected, 1e-9);
}

TEST(Tween, SetsItsStartValueAtOnceAndReachesTheEndOnTime)
{
    test::HeadlessStage h;
    h.loop.setFrameRate(50); // 20 ms a frame
    auto s = std::make_shared<Sprite>();
    s->setX(500);
    Tween tw(s, "x", &Easing::linear, 0, 100, 1.0);
    EXPECT_EQ(s->x(), 0);
    h.advance(500);
    EXPECT_NEAR(s->x(), 50, 1e-6);
    bool finished = false;
    auto sub = tw.addEventListener(TweenEvent::MOTION_FINISH, [&](Event&) { finished = true; });
    // 500 and 520 make 1020 ms, one 20 ms frame past the end, and the value must stop at exactly
    // 100.
    h.advance(520);
    EXPECT_TRUE(finished);
    EXPECT_EQ(s->x(), 100);
    EXPECT_FALSE(tw.isPlaying());

    // A stopped tween holds its place; resumed, it goes on from there.
    Tween fade(s, "alpha", &Easing::linear, 1, 0, 1.0);
    h.advance(200);
    fade.stop();
    double held = s->alpha();
    h.advance(500);
    EXPECT_EQ(s->alpha(), held);
    fade.resume();
    // 200 and 820 ms of play make 1020; the 500 ms spent stopped do not count.
    h.advance(820);
    EXPECT_EQ(s->alpha(), 0);
}

TEST(Tween, NextStepOfAChainStartsOnTheUpdateThePreviousEnds)
{
    test::HeadlessStage h;
    h.loop.setFrameRate(10); // 100 ms a frame
    auto s = std::make_shared<Sprite>();
    std::unique_ptr<Tween> second;
    std::uint64_t firstEnded = 0, secondStarted = 0;
    Tween first(s, "y", &Easing::strongEaseOut, 0, 10, 0.3);
    auto sub = first.addEventListener(TweenEvent::MOTION_FINISH, [&](Event&) {
        firstEnded = h.loop.frameCount();
        // Both tweens drive y, so the first must not write its end value after this event, or it
        // would overwrite the 50.
        second = std::make_unique<Tween>(s, "y", &Easing::strongEaseIn, 50, 60, 0.3);
        secondStarted = h.loop.frameCount();
        EXPECT_EQ(s->y(), 50); // the start value is set at once
    });
    h.advance(300);
    EXPECT_EQ(firstEnded, 3u);
    EXPECT_EQ(secondStarted, firstEnded);
    h.advance(100);
    EXPECT_GT(s->y(), 50);
    h.advance(300);
    EXPECT_EQ(s->y(), 60);

    // Frame-counted tweens step once per update.
    Tween frames(s, "x", &Easing::linear, 0, 4, 4, false);
    // With false, the duration of 4 counts frames, so two 100 ms frames reach 2.
    h.advance(200);
    EXPECT_EQ(s->x(), 2);
}

TEST(Tween, TargetThatGoesAwayStopsTheTween)
{
    test::HeadlessStage h;
    auto s = std::make_shared<Sprite>();
    Tween tw(s, "x", &Easing::linear, 0, 100, 1.0);
    // This was the last owner: the tween does not keep its target alive.
    s.reset();
    h.advance(200);
    EXPECT_FALSE(tw.isPlaying());
}
