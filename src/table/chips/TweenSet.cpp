/*
 * Starts tweens for one owner and remembers them so that they can be cut off together. Both add
 * overloads and wait build a tween and end in keep, which hands it to TweenManager, hooks up the
 * finish action and stores the two side by side. An entry leaves the list when a later start
 * prunes it after it has stopped playing, or when stopAll empties the list.
 */
#include "table/chips/TweenSet.h"

#include "core/TweenManager.h"

#include <algorithm>

namespace pelorax {

TweenSet::~TweenSet() { stopAll(); }

std::shared_ptr<platform::Tween> TweenSet::add(const std::shared_ptr<platform::DisplayObject>& target, std::string property,
    platform::EasingFunction easing, double from, double to, double seconds, std::function<void()> onFinish)
{
    // Held weakly, so a running tween does not keep its target alive.
    std::weak_ptr<platform::DisplayObject> weak = target;
    auto setter = [weak, name = std::move(property)](double v) {
        if (auto t = weak.lock())
            t->setProperty(name, v);
    };
    return add(std::function<void(double)>(std::move(setter)), easing, from, to, seconds, std::move(onFinish));
}

std::shared_ptr<platform::Tween> TweenSet::add(std::function<void(double)> setter, platform::EasingFunction easing, double from,
    double to, double seconds, std::function<void()> onFinish)
{
    return keep(std::make_shared<platform::Tween>(std::move(setter), easing, from, to, seconds), std::move(onFinish));
}

std::shared_ptr<platform::Tween> TweenSet::wait(double seconds, std::function<void()> onFinish)
{
    return keep(std::make_shared<platform::Tween>([](double) { }, &platform::Easing::linear, 0, 1, seconds), std::move(onFinish));
}

std::shared_ptr<platform::Tween> TweenSet::keep(std::shared_ptr<platform::Tween> tween, std::function<void()> onFinish)
{
    prune();
    Held held;
    held.tween = TweenManager::addTween(std::move(tween));
    if (onFinish)
        held.finished = held.tween->addEventListener(platform::TweenEvent::MOTION_FINISH,
            [fn = std::move(onFinish)](platform::Event&) { fn(); });
    m_held.push_back(std::move(held));
    return m_held.back().tween;
}

// Finished tweens are let go when the next one starts; a finish action that is running
// stays alive through its own dispatch.
void TweenSet::prune()
{
    std::erase_if(m_held, [](const Held& h) { return !h.tween->isPlaying(); });
}

void TweenSet::stopAll()
{
    // Taken out of the member first, so a tween added while this loop runs lands in a fresh list
    // and is not stopped here.
    auto held = std::move(m_held);
    m_held.clear();
    for (auto& h : held) {
        // The finish action is dropped before the tween is removed, so the removal cannot set it
        // off.
        h.finished.reset();
        TweenManager::removeTween(h.tween);
    }
}

std::size_t TweenSet::running() const
{
    // Finished tweens stay in the list until the next start, so its size could be too high.
    return static_cast<std::size_t>(std::count_if(m_held.begin(), m_held.end(), [](const Held& h) { return h.tween->isPlaying(); }));
}

}
