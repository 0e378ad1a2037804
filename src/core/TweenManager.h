#pragma once
#include "platform/events/Subscription.h"
#include "platform/tween/Tween.h"

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

namespace pelorax {

// Holds every running tween until it finishes, so that a tween nobody else keeps still
// runs to its end. A finished tween is let go on the next display update, never inside
// its own finish handlers (which may still be running on it).
class TweenManager {
public:
    // Holds the tween (once, however often it is handed in) until its first finish;
    // returns it.
    static std::shared_ptr<platform::Tween> addTween(std::shared_ptr<platform::Tween> tween);
    // Stops the tween and lets it go: for an owner that goes away before its tween ends.
    static void removeTween(const std::shared_ptr<platform::Tween>& tween);

    static bool holds(const platform::Tween& tween);
    static std::size_t count();

private:
    struct Held {
        std::shared_ptr<platform::Tween> tween;
        platform::Subscription finished;
    };
    static TweenManager& instance();
    void onFinish(const platform::Tween* tween);
    void releaseFinished();
    void dropUnreachable();

    std::map<const platform::Tween*, Held> m_held;
    std::vector<const platform::Tween*> m_finished;
    platform::Subscription m_nextFrame;
};

}
