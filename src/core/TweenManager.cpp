#include "core/TweenManager.h"

#include "platform/time/Loop.h"

#include <algorithm>

namespace pelorax {

TweenManager& TweenManager::instance()
{
    static TweenManager manager;
    return manager;
}

std::shared_ptr<platform::Tween> TweenManager::addTween(std::shared_ptr<platform::Tween> tween)
{
    if (!tween)
        return tween;
    auto& self = instance();
    const platform::Tween* key = tween.get();
    if (self.m_held.count(key))
        return tween;
    Held held;
    held.tween = tween;
    held.finished = tween->addEventListener(platform::TweenEvent::MOTION_FINISH, [key](platform::Event&) {
        instance().onFinish(key);
    });
    self.m_held.emplace(key, std::move(held));
    return tween;
}

void TweenManager::removeTween(const std::shared_ptr<platform::Tween>& tween)
{
    if (!tween)
        return;
    auto& self = instance();
    auto it = self.m_held.find(tween.get());
    if (it == self.m_held.end())
        return;
    // The caller keeps its own reference, so the tween outlives this erase.
    self.m_held.erase(it);
    tween->stop();
}

bool TweenManager::holds(const platform::Tween& tween) { return instance().m_held.count(&tween) > 0; }

std::size_t TweenManager::count() { return instance().m_held.size(); }

void TweenManager::onFinish(const platform::Tween* tween)
{
    if (std::find(m_finished.begin(), m_finished.end(), tween) == m_finished.end())
        m_finished.push_back(tween);
    if (m_nextFrame.active())
        return;
    if (auto* loop = platform::Loop::currentOrNull())
        m_nextFrame = loop->onFrame([this] { releaseFinished(); });
}

void TweenManager::releaseFinished()
{
    m_nextFrame.reset();
    auto finished = std::move(m_finished);
    m_finished.clear();
    for (auto* key : finished) {
        auto it = m_held.find(key);
        // A finish handler may have started the tween again: then it is held until its
        // next finish.
        if (it != m_held.end() && !it->second.tween->isPlaying())
            m_held.erase(it);
    }
    dropUnreachable();
}

// A tween that stopped before its end (or whose target went away) and that nobody else
// holds can never run again: keeping it would only grow the set for the rest of the run.
void TweenManager::dropUnreachable()
{
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (!it->second.tween->isPlaying() && it->second.tween.use_count() == 1)
            it = m_held.erase(it);
        else
            ++it;
    }
}

}
