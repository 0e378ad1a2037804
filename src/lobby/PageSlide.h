#pragma once
#include "platform/events/Subscription.h"

#include <functional>
#include <memory>

namespace platform {
class DisplayObject;
class Tween;
}

namespace pelorax {

// One slide of a paged tile view: the page's x moves from one place to another over
// chipSpeed seconds with a strong ease in and out. The tween is kept by the tween keeper
// until it ends; the finish action runs through the subscription the caller keeps, so it
// never reaches a screen that is gone.
struct PageSlide {
    std::shared_ptr<platform::Tween> tween;
    platform::Subscription finished;

    static PageSlide start(const std::shared_ptr<platform::DisplayObject>& page, double fromX, double toX,
        std::function<void()> onFinish = {});
};

}
