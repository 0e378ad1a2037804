/*
 * Creates the x tween, registers it with TweenManager and returns it together with the finish
 * listener.
 */
#include "lobby/PageSlide.h"

#include "core/Constants.h"
#include "core/TweenManager.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace pelorax {

PageSlide PageSlide::start(const std::shared_ptr<platform::DisplayObject>& page, double fromX, double toX,
    std::function<void()> onFinish)
{
    PageSlide slide;
    slide.tween = TweenManager::addTween(
        std::make_shared<platform::Tween>(page, "x", &platform::Easing::strongEaseInOut, fromX, toX, Constants::chipSpeed));
    // With no finish action, `finished` stays a default Subscription and nothing listens for the
    // end.
    if (onFinish)
        slide.finished = slide.tween->addEventListener(platform::TweenEvent::MOTION_FINISH,
            [fn = std::move(onFinish)](platform::Event&) { fn(); });
    return slide;
}

}
