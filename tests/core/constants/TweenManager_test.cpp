/*
 * Checks how long TweenManager keeps a tween alive. A tween added to it runs without any other
 * owner, stays held through its finish event and is released by a later update. Tests step a
 * headless stage frame by frame and watch a weak pointer expire, or ask holds() when they own the
 * tween themselves.
 */
#include "core/TweenManager.h"

#include "support/HeadlessStage.h"

#include <gtest/gtest.h>

using namespace pelorax;
using platform::Tween;
using platform::TweenEvent;

namespace {

struct TweenManagerTest : ::testing::Test, test::HeadlessStage {
    // A tween of a plain value over the given seconds, handed to the manager only.
    std::weak_ptr<Tween> start(double seconds, double* value)
    {
        // After the return only the manager owns the tween, so the weak pointer expires when the
        // manager lets go.
        return TweenManager::addTween(
            std::make_shared<Tween>([value](double v) { *value = v; }, nullptr, 0, 100, seconds));
    }
};

}

TEST_F(TweenManagerTest, HeldTweenRunsToItsEndAndIsLetGoOnTheNextUpdate)
{
    double value = -1;
    auto tween = start(0.2, &value);
    ASSERT_FALSE(tween.expired());
    // The value started at -1, so 0 shows that the starting value is applied at once, before any
    // frame.
    EXPECT_EQ(value, 0);
    bool finished = false, heldWhileFinishing = false;
    auto onFinish = tween.lock()->addEventListener(TweenEvent::MOTION_FINISH, [&](platform::Event&) {
        finished = true;
        heldWhileFinishing = !tween.expired() && TweenManager::holds(*tween.lock());
    });
    frames(3);
    EXPECT_GT(value, 0);
    EXPECT_LT(value, 100);
    // The limit of ten keeps a tween that never finishes from hanging the test.
    for (int i = 0; i < 10 && !finished; ++i)
        frames(1);
    ASSERT_TRUE(finished);
    EXPECT_EQ(value, 100);
    EXPECT_TRUE(heldWhileFinishing);
    EXPECT_FALSE(tween.expired()); // not inside the update on which it finished
    frames(1);
    EXPECT_TRUE(tween.expired());
}

TEST_F(TweenManagerTest, SameTweenTwiceIsHeldOnceAndLetGoAtItsFirstFinish)
{
    // The manager is shared by all tests, so counts are compared with what was there before.
    auto before = TweenManager::count();
    double value = 0;
    auto tween = std::make_shared<Tween>([&](double v) { value = v; }, nullptr, 0, 1, 0.1);
    TweenManager::addTween(tween);
    EXPECT_EQ(TweenManager::addTween(tween), tween);
    EXPECT_EQ(TweenManager::count(), before + 1);
    frames(5);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(TweenManager::holds(*tween));
}

TEST_F(TweenManagerTest, ChainsStartedFromAFinishHandlerRunToo)
{
    double first = 0, second = 0;
    auto a = start(0.1, &first);
    std::weak_ptr<Tween> b;
    // Adds a tween from inside the finish handler, while an update is still going on.
    auto next = a.lock()->addEventListener(TweenEvent::MOTION_FINISH, [&](platform::Event&) { b = start(0.1, &second); });
    frames(4);
    EXPECT_EQ(first, 100);
    ASSERT_FALSE(b.expired());
    frames(4);
    EXPECT_EQ(second, 100);
    frames(1);
    EXPECT_TRUE(a.expired());
    EXPECT_TRUE(b.expired());
}

TEST_F(TweenManagerTest, TweenRestartedWhileFinishingStaysHeldUntilItsNextFinish)
{
    double value = 0;
    auto tween = start(0.1, &value);
    int finishes = 0;
    auto again = tween.lock()->addEventListener(TweenEvent::MOTION_FINISH, [&](platform::Event&) {
        // Restarts on the first finish only; otherwise the tween would never be let go.
        if (++finishes == 1)
            tween.lock()->start();
    });
    frames(5);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(tween.expired());
    frames(5);
    EXPECT_EQ(finishes, 2);
    EXPECT_TRUE(tween.expired());
}

TEST_F(TweenManagerTest, RemovedOrAbandonedStoppedTweensAreLetGo)
{
    double value = 0;
    // Ten seconds is far longer than the test, so only the removal can stop it.
    auto owned = std::make_shared<Tween>([&](double v) { value = v; }, nullptr, 0, 1, 10);
    TweenManager::addTween(owned);
    TweenManager::removeTween(owned);
    EXPECT_FALSE(owned->isPlaying());
    EXPECT_FALSE(TweenManager::holds(*owned));

    // Stopped with nobody else keeping it: it can never run again, so the next sweep
    // (after any tween's finish) lets it go.
    double other = 0;
    auto stopped = start(10, &value);
    stopped.lock()->stop();
    frames(2);
    // Stopping does not release by itself: two frames later no tween has finished, so no sweep has
    // run.
    EXPECT_FALSE(stopped.expired());
    start(0.05, &other);
    frames(4);
    EXPECT_TRUE(stopped.expired());
}
