#pragma once
#include "platform/display/DisplayObject.h"
#include "platform/events/Subscription.h"
#include "platform/tween/Tween.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pelorax {

// The tweens one widget started, each handed to the tween keeper and each with an optional
// action for its end. Stopping the set stops every tween in it and drops the actions, so a
// chain that was cut off never goes on; destroying it does the same.
//
// A tween of the set writes its property only while the target lives, but always runs to
// its end: an action waiting for it runs even when the picture it moved is gone.
class TweenSet {
public:
    TweenSet() = default;
    ~TweenSet();
    TweenSet(const TweenSet&) = delete;
    TweenSet& operator=(const TweenSet&) = delete;

    std::shared_ptr<platform::Tween> add(const std::shared_ptr<platform::DisplayObject>& target, std::string property,
        platform::EasingFunction easing, double from, double to, double seconds, std::function<void()> onFinish = {});
    // A tween that hands each position to a setter (which must guard its own target).
    std::shared_ptr<platform::Tween> add(std::function<void(double)> setter, platform::EasingFunction easing, double from,
        double to, double seconds, std::function<void()> onFinish = {});
    // A tween that moves nothing: an action after a time, in step with the display updates.
    std::shared_ptr<platform::Tween> wait(double seconds, std::function<void()> onFinish);

    void stopAll();
    // Tweens still running.
    std::size_t running() const;

private:
    struct Held {
        std::shared_ptr<platform::Tween> tween;
        platform::Subscription finished;
    };
    std::shared_ptr<platform::Tween> keep(std::shared_ptr<platform::Tween> tween, std::function<void()> onFinish);
    void prune();

    std::vector<Held> m_held;
};

}
