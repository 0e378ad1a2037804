#pragma once
#include "platform/events/Subscription.h"

#include <functional>
#include <memory>
#include <vector>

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

    // One step of a pager: the incoming page slides from inFromX to 0 while the outgoing
    // one (if any) slides from where it stands by outBy and, at the end of its own slide,
    // leaves its parent before afterOutgoing runs. Finished slides are let go first.
    static void turn(std::vector<PageSlide>& slides, const std::shared_ptr<platform::DisplayObject>& incoming, double inFromX,
        const std::shared_ptr<platform::DisplayObject>& outgoing, double outBy, std::function<void()> afterOutgoing);

    // An arrow of a pager: taking taps at alpha 1, or none at the dimmed alpha 0.5.
    static void setArrow(const std::shared_ptr<platform::DisplayObject>& arrow, bool enabled);
};

}
