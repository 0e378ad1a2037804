#pragma once
#include "platform/events/Liveness.h"
#include "roulette/Animation.h"

#include <deque>
#include <memory>
#include <vector>

namespace pelorax {

// A queue of animation steps: each queued step starts when the one before it has finished,
// at once or by calling back; a run of steps that finish at once is worked off in a loop
// inside the call that started it. Steps may also be delayed (the delay counts from
// their turn), inserted behind a pending step, or run beside the queue. Everything the
// queue started belongs to it: clear, or destroying the queue, aborts every step, so
// nothing it held runs later. A step whose work throws ends only itself.
class Animator {
public:
    using StepPtr = std::shared_ptr<Animation>;

    Animator() = default;
    ~Animator();
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    // Queues a step and runs the queue; returns the step as queued. A delay below 0 starts
    // the step at once beside the queue (after, nothing else is looked at); a delay above 0
    // wraps it in a TimeoutAnimation, which is what gets queued and returned. With `after`,
    // the step goes directly behind that pending step, or to the head when `after` is not
    // pending (running, finished, cleared or never added); without, to the tail.
    StepPtr add(StepPtr step, double delay = 0, const StepPtr& after = nullptr);
    // Aborts everything: the running step, the pending ones (head first), then those
    // beside the queue (oldest first). Returns the pending steps as they stood, in their
    // order; they never call back on their own and may be added again.
    std::vector<StepPtr> clear();
    // Starts pending steps unless a queued step is running.
    void run();

    bool active() const { return m_active; }
    // The queued step that is running, or none.
    const StepPtr& animation() const { return m_animation; }
    const std::deque<StepPtr>& list() const { return m_list; }
    // The steps running beside the queue, oldest first.
    const std::vector<StepPtr>& heap() const { return m_heap; }

private:
    // The callback of queued steps.
    void next(Animation&);
    // The callback of the steps beside the queue.
    void done(Animation& step);

    bool m_active { false };
    StepPtr m_animation;
    std::deque<StepPtr> m_list;
    std::vector<StepPtr> m_heap;
    // Replaced by every clear and gone with the queue, so that a queue run interrupted
    // by either from inside a step stops there.
    platform::Liveness m_generation;
};

}
