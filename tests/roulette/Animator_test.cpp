/*
 * Sets out how the animation queue starts, orders, delays, aborts and drops its steps. The queue
 * starts a step, and when that step reports its end through a callback the next pending one
 * starts; a delay of -1 runs a step beside the queue instead, in the heap. The tests mix steps
 * that finish at once, flights that take clock time and held steps that finish when told, then
 * compare a log of what ran. Clock time passes only when the manual loop is advanced.
 */
#include "roulette/Animator.h"

#include "platform/events/UncaughtError.h"
#include "roulette/FunctionAnimation.h"
#include "roulette/MakeBetAnimation.h"
#include "roulette/TimeoutAnimation.h"
#include "support/ManualLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

using namespace pelorax;

namespace {

// A step that runs until the test finishes it.
class HeldStep : public Animation {
public:
    explicit HeldStep(std::vector<std::string>& log, std::string name)
        : m_log(log)
        , m_name(std::move(name))
    {
    }
    void finish() { complete(); }
    // Counts aborts, so a test can tell a step that was stopped from one that finished.
    int cancels { 0 };
    std::string toString() const override { return m_name; }

protected:
    bool run() override
    {
        m_log.push_back("start " + m_name);
        // False means the step is still running; its end is reported later, when finish() calls
        // complete().
        return false;
    }
    void cancel() override { ++cancels; }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

struct AnimatorTest : ::testing::Test {
    // Declared before the animator and so destroyed after it, since delays and flights run on this
    // loop's clock.
    test::ManualLoop loop;
    Animator animator;
    std::vector<std::string> log;

    std::shared_ptr<FunctionAnimation> call(std::string name)
    {
        return std::make_shared<FunctionAnimation>(name, [this, name] { log.push_back(name); });
    }
    std::shared_ptr<HeldStep> held(std::string name) { return std::make_shared<HeldStep>(log, std::move(name)); }
    std::shared_ptr<Piece> piece()
    {
        auto p = std::make_shared<Piece>();
        // This is where a flight lands: MakeBetAnimation starts the piece at oldX and oldY and
        // brings it back to this position.
        p->setPosition(100, 50);
        return p;
    }
    using Log = std::vector<std::string>;
};

}

TEST_F(AnimatorTest, QueuedStepsStartOneAfterAnotherInTheirOrder)
{
    animator.add(call("a"));
    EXPECT_EQ(log, Log { "a" }) << "an idle queue runs a function step inside add";
    EXPECT_FALSE(animator.active());
    EXPECT_FALSE(animator.animation());

    auto first = held("first");
    animator.add(first);
    EXPECT_TRUE(animator.active());
    EXPECT_EQ(animator.animation(), first);
    // A function step that adds more only queues them; they start in their turn.
    animator.add(std::make_shared<FunctionAnimation>("adds", [this] {
        log.push_back("adds");
        animator.add(call("added"));
    }));
    animator.add(call("b"));
    animator.add(call("c"));
    EXPECT_EQ(animator.list().size(), 3u);
    EXPECT_EQ(log, (Log { "a", "start first" }));

    first->finish();
    // finish() works through the whole queue before it returns, with no turn of the loop. "added"
    // comes last because it joined the end of the queue while "b" and "c" were already waiting.
    EXPECT_EQ(log, (Log { "a", "start first", "adds", "b", "c", "added" }));
    EXPECT_FALSE(animator.active());
    EXPECT_TRUE(animator.list().empty());

    // Function steps take their arguments and drop the function once called.
    int sum = 0;
    animator.add(std::make_shared<FunctionAnimation>("sum", [&](int x, int y) { sum = x + y; }, 2, 3));
    EXPECT_EQ(sum, 5);
}

TEST_F(AnimatorTest, StepsQueuedBehindAFlightRunInsideItsCallback)
{
    auto p = piece();
    p->oldX = 0;
    p->oldY = 0;
    animator.add(std::make_shared<MakeBetAnimation>(std::vector { p }, 0.5));
    for (auto name : { "x", "y", "z" })
        animator.add(std::make_shared<FunctionAnimation>(name, [this, p, name] {
            log.push_back(std::string(name) + (p->x() == 100 && p->y() == 50 ? " landed" : " early"));
        }));
    // The flight takes 500 ms, so at 400 nothing behind it may have run. At 600 it has landed, and
    // the steps behind it must see the piece in its final place.
    loop.advance(400);
    EXPECT_TRUE(log.empty());
    loop.advance(200);
    EXPECT_EQ(log, (Log { "x landed", "y landed", "z landed" }));
    EXPECT_FALSE(animator.active());
}

TEST_F(AnimatorTest, ADelayCountsFromTheStepsTurn)
{
    // With a delay, add returns the wrapper it queued and not the step passed in, so the wrapper
    // is what stands for the step in the queue from then on.
    auto wrapper = animator.add(call("later"), 2500);
    ASSERT_TRUE(std::dynamic_pointer_cast<TimeoutAnimation>(wrapper));
    EXPECT_EQ(wrapper->toString(), "TimeoutAnimation(2500, FunctionAnimation(later))");
    loop.advance(1000);
    auto p = piece();
    animator.add(std::make_shared<MakeBetAnimation>(std::vector { p }, 0.5));
    EXPECT_EQ(p->x(), 0) << "the flight waits at its start while the delay runs";
    // 1000 and 1499 make 2499 ms, one short of the delay. The next millisecond runs the step.
    loop.advance(1499);
    EXPECT_TRUE(log.empty());
    loop.advance(1);
    EXPECT_EQ(log, Log { "later" });
    loop.advance(600);
    EXPECT_EQ(p->x(), 100);
    EXPECT_FALSE(animator.active());

    // A delayed flight: its own delay from its turn, then its flight time.
    auto q = piece();
    animator.add(held("blocker"));
    auto blocker = std::static_pointer_cast<HeldStep>(animator.animation());
    animator.add(std::make_shared<MakeBetAnimation>(std::vector { q }, 0.3), 1000);
    animator.add(call("after flight"));
    // These 5000 ms pass while the blocker still holds the queue, and must not count towards the
    // 1000 ms delay behind it.
    loop.advance(5000);
    blocker->finish();
    loop.advance(999);
    EXPECT_EQ(q->x(), 0);
    // 999 and 251 make 1250 ms: the delay is over and the 300 ms flight is 250 ms in, so the piece
    // is between its two ends. Another 100 ms passes the landing at 1300.
    loop.advance(251);
    EXPECT_GT(q->x(), 0);
    EXPECT_LT(q->x(), 100);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "after flight") == log.end());
    loop.advance(100);
    EXPECT_EQ(q->x(), 100);
    EXPECT_EQ(log.back(), "after flight");
}

TEST_F(AnimatorTest, InsertsGoBehindAPendingStepOrToTheHead)
{
    auto running = held("running");
    animator.add(running);
    auto y = animator.add(call("y"));
    animator.add(call("tail"));
    animator.add(call("x"), 0, y);
    animator.add(call("head1"), 0, running);                 // running, so not pending
    animator.add(call("head2"), 0, call("never added"));
    running->finish();
    // "x" was placed right behind the pending "y". The other two anchors were not pending, so
    // their steps went to the head, and "head2", added later, stands before "head1".
    EXPECT_EQ(log, (Log { "start running", "head2", "head1", "y", "x", "tail" }));
}

TEST_F(AnimatorTest, ParallelStepsRunBesideTheQueue)
{
    auto blocker = held("blocker");
    animator.add(blocker);
    auto side = held("side");
    // A parallel step starts inside add and comes back unwrapped. The anchor has no effect on it,
    // as it never enters the list.
    EXPECT_EQ(animator.add(side, -1, blocker), side);
    EXPECT_EQ(log, (Log { "start blocker", "start side" }));
    ASSERT_EQ(animator.heap().size(), 1u);
    EXPECT_EQ(animator.animation(), blocker);
    EXPECT_TRUE(animator.list().empty());
    side->finish();
    EXPECT_TRUE(animator.heap().empty());
    EXPECT_EQ(animator.animation(), blocker) << "a parallel step does not move the queue";

    // One that is done at once leaves no trace in the heap.
    animator.add(call("quick"), -1);
    EXPECT_EQ(log.back(), "quick");
    EXPECT_TRUE(animator.heap().empty());
}

TEST_F(AnimatorTest, ClearAbortsEverythingAndReturnsThePendingSteps)
{
    auto running = held("running");
    animator.add(running);
    auto wrapper = animator.add(call("delayed"), 100);
    auto pendingHeld = held("pending");
    animator.add(pendingHeld);
    auto side = held("side");
    animator.add(side, -1);

    // Only steps that had not started are returned, in queue order. The running step and the
    // parallel one are aborted and are not handed back.
    auto returned = animator.clear();
    ASSERT_EQ(returned.size(), 2u);
    EXPECT_EQ(returned[0], wrapper);
    EXPECT_EQ(returned[1], pendingHeld);
    EXPECT_FALSE(animator.active());
    EXPECT_FALSE(animator.animation());
    EXPECT_TRUE(animator.list().empty());
    EXPECT_TRUE(animator.heap().empty());
    EXPECT_EQ(running->cancels, 1);
    EXPECT_EQ(side->cancels, 1);

    // Nothing calls back afterwards, and the delayed step never starts.
    running->finish();
    side->finish();
    loop.advance(1000);
    EXPECT_EQ(log, (Log { "start running", "start side" }));
    EXPECT_FALSE(animator.active());

    // The returned steps can be queued again.
    for (auto& step : returned)
        animator.add(step);
    // The wrapper had never started, so its full 100 ms begin when it is queued again, and the
    // held step follows it.
    loop.advance(100);
    EXPECT_EQ(log, (Log { "start running", "start side", "delayed", "start pending" }));
}

TEST_F(AnimatorTest, ADestroyedQueueRunsNothingLater)
{
    auto p = piece();
    {
        Animator owned;
        owned.add(std::make_shared<MakeBetAnimation>(std::vector { p }, 0.5));
        owned.add(call("behind"), 200);
        owned.add(call("side"), -1);
        // Stops 100 ms into a 500 ms flight, so the queue is destroyed with one step running and a
        // delayed one waiting. The parallel step has already run inside add.
        loop.advance(100);
    }
    double caught = p->x();
    loop.advance(2000);
    EXPECT_EQ(p->x(), caught) << "the flight stopped where the queue's end caught it";
    EXPECT_EQ(log, Log { "side" });
}

TEST_F(AnimatorTest, AStepCallsBackOnceAndNeverAfterAbort)
{
    auto step = held("s");
    int calls = 0;
    Animation* seen = nullptr;
    EXPECT_FALSE(step->execute([&](Animation& a) { ++calls; seen = &a; }));
    step->finish();
    // The callback is used up by the first finish, so a second one tells nobody.
    step->finish();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, step.get());

    // A finished step can be executed again with a new callback. abort takes that callback away,
    // so the count stays at 1.
    EXPECT_FALSE(step->execute([&](Animation&) { ++calls; }));
    step->abort();
    step->finish();
    EXPECT_EQ(calls, 1);

    EXPECT_FALSE(step->execute(nullptr)); // no callback: it finishes telling nobody
    step->finish();

    // A step that reports its end from inside its own start has finished at once.
    struct Hasty : Animation {
        bool run() override
        {
            complete();
            return false;
        }
    };
    auto hasty = std::make_shared<Hasty>();
    // True means the step ended inside execute. The callback is then not called, so calls stays at
    // 1 and the return value is the only notice; a caller that waited for both would wait forever.
    EXPECT_TRUE(hasty->execute([&](Animation&) { ++calls; }));
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimatorTest, ALongRunOfImmediateStepsIsWorkedOffInALoop)
{
    constexpr int kSteps = 20000;
    auto blocker = held("blocker");
    animator.add(blocker);
    std::uintptr_t lowest = UINTPTR_MAX, highest = 0;
    int count = 0;
    for (int i = 0; i < kSteps; ++i)
        animator.add(std::make_shared<FunctionAnimation>("n", [&] {
            // The frame address shows how deep in the stack each step runs. If every step were
            // started from inside the one before, the addresses would drift further apart with
            // each of the 20000 steps.
            auto at = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
            lowest = std::min(lowest, at);
            highest = std::max(highest, at);
            ++count;
        }));
    blocker->finish();
    EXPECT_EQ(count, kSteps);
    EXPECT_LT(highest - lowest, 4096u) << "every step ran at the same depth of the stack";
    EXPECT_FALSE(animator.active());
}

TEST_F(AnimatorTest, AThrowingStepEndsOnlyItself)
{
    std::vector<std::string> reported;
    platform::UncaughtError::setHandler([&](const std::string& m) { reported.push_back(m); });
    auto fail = [](const char* what) { return std::make_shared<FunctionAnimation>(what, [what] { throw std::runtime_error(what); }); };

    // The exception is caught and reported inside add, so it does not reach the caller and the
    // queue is idle again for the next step.
    animator.add(fail("now"));
    animator.add(call("after now"));
    animator.add(fail("delayed"), 50);
    animator.add(call("after delayed"));
    animator.add(fail("side"), -1);
    loop.advance(50);
    // The handler writes to a local vector, so it is taken off before that vector goes out of
    // scope.
    platform::UncaughtError::setHandler(nullptr);

    EXPECT_EQ(log, (Log { "after now", "after delayed" }));
    EXPECT_FALSE(animator.active());
    // The parallel step threw as it started and must still have been taken out of the heap.
    EXPECT_TRUE(animator.heap().empty());
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_NE(reported[0].find("now"), std::string::npos);
}

TEST_F(AnimatorTest, AStepThatClearsTheQueueEndsTheRunItWasPartOf)
{
    animator.add(held("blocker"));
    auto blocker = std::static_pointer_cast<HeldStep>(animator.animation());
    auto fresh = held("fresh");
    animator.add(std::make_shared<FunctionAnimation>("clears", [this, fresh] {
        log.push_back("clears");
        // Runs while the queue is working through its steps. The clear drops the pending
        // "dropped", and the steps added after it form a new run that the old one must not
        // disturb.
        animator.clear();
        animator.add(call("new"));
        animator.add(fresh);
    }));
    animator.add(call("dropped"));
    blocker->finish();
    EXPECT_EQ(log, (Log { "start blocker", "clears", "new", "start fresh" }));
    EXPECT_TRUE(animator.active()) << "the step started after the clear is running";
    EXPECT_EQ(animator.animation(), fresh);
    // "fresh" is still running, so this has to wait. If the earlier run had carried on past the
    // clear, it would start here too soon.
    animator.add(call("waits"));
    EXPECT_EQ(log.back(), "start fresh");
    fresh->finish();
    EXPECT_EQ(log.back(), "waits");

    // A step may even end the queue that runs it.
    auto owned = std::make_unique<Animator>();
    owned->add(held("first"));
    auto first = std::static_pointer_cast<HeldStep>(owned->animation());
    // Destroys the queue from inside a step it is running. Once the step returns, the queue may
    // not touch its own members, and the step behind must not start.
    owned->add(std::make_shared<FunctionAnimation>("ends the queue", [&] { owned.reset(); }));
    owned->add(call("never"));
    first->finish();
    EXPECT_FALSE(owned);
    EXPECT_NE(log.back(), "never");
}
