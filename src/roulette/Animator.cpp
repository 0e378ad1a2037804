/*
 * Runs queued steps one after another, and steps with a negative delay at once, beside the queue,
 * held in m_heap. run starts steps until one stays unfinished; that step's callback, next, takes
 * up the queue again. m_active keeps a second run from starting meanwhile.
 */
#include "roulette/Animator.h"

#include "roulette/TimeoutAnimation.h"

#include <algorithm>
#include <utility>

namespace pelorax {

Animator::~Animator() { clear(); }

Animator::StepPtr Animator::add(StepPtr step, double delay, const StepPtr& after)
{
    if (!step)
        return step;
    if (delay < 0) {
        m_heap.push_back(step);
        // A step that is done at once will not call back; it leaves the heap at once.
        if (step->execute([this](Animation& finished) { done(finished); }))
            done(*step);
        return step;
    }
    // The wrapper is what gets queued and returned, so a later call must pass that pointer as
    // after.
    if (delay > 0)
        step = std::make_shared<TimeoutAnimation>(std::move(step), delay);
    if (after) {
        auto it = std::find(m_list.begin(), m_list.end(), after);
        // When after is no longer queued, perhaps because it is running, the step goes to the
        // front and runs next.
        m_list.insert(it == m_list.end() ? m_list.begin() : std::next(it), step);
    } else {
        m_list.push_back(step);
    }
    run();
    return step;
}

std::vector<Animator::StepPtr> Animator::clear()
{
    // Holds the waiting steps only, not the running one or those in the heap.
    std::vector<StepPtr> pending(m_list.begin(), m_list.end());
    m_generation.renew();
    auto running = std::exchange(m_animation, nullptr);
    auto list = std::exchange(m_list, {});
    auto heap = std::exchange(m_heap, {});
    m_active = false;
    if (running)
        running->abort();
    for (auto& step : list)
        step->abort();
    for (auto& step : heap)
        step->abort();
    return pending;
}

void Animator::run()
{
    if (m_active)
        return;
    m_active = true;
    auto generation = m_generation.watch();
    while (!m_list.empty()) {
        m_animation = m_list.front();
        m_list.pop_front();
        // Held here too: the step may clear the queue, or end it, while it starts.
        auto step = m_animation;
        bool finished = step->execute([this](Animation& a) { next(a); });
        // After a clear the members may belong to a newer run or be gone, so nothing is touched.
        if (!generation)
            return;
        if (!finished)
            return;
    }
    m_animation = nullptr;
    m_active = false;
}

void Animator::next(Animation&)
{
    m_active = false;
    m_animation = nullptr;
    run();
}

void Animator::done(Animation& step)
{
    auto it = std::find_if(m_heap.begin(), m_heap.end(), [&](const StepPtr& s) { return s.get() == &step; });
    if (it != m_heap.end())
        m_heap.erase(it);
}

}
