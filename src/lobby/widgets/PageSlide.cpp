/*
 * Moves pager pages sideways with tweens and runs follow-up work when a slide ends. turn starts
 * the incoming and outgoing slides together and records them in the caller's vector. That vector
 * has to stay alive until they finish, since dropping an entry also drops the listener that
 * removes the outgoing page.
 */
#include "lobby/widgets/PageSlide.h"

#include "core/Constants.h"
#include "core/TweenManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace pelorax {

PageSlide PageSlide::start(const std::shared_ptr<platform::DisplayObject>& page, double fromX, double toX,
    std::function<void()> onFinish)
{
    PageSlide slide;
    slide.tween = TweenManager::addTween(
        std::make_shared<platform::Tween>(page, "x", &platform::Easing::strongEaseInOut, fromX, toX, Constants::chipSpeed));
    if (onFinish)
        slide.finished = slide.tween->addEventListener(platform::TweenEvent::MOTION_FINISH,
            [fn = std::move(onFinish)](platform::Event&) { fn(); });
    return slide;
}

void PageSlide::turn(std::vector<PageSlide>& slides, const std::shared_ptr<platform::DisplayObject>& incoming, double inFromX,
    const std::shared_ptr<platform::DisplayObject>& outgoing, double outBy, std::function<void()> afterOutgoing)
{
    // Only ended slides go; those still moving keep their listeners, so a quick second turn does
    // not cancel the removal of an earlier page.
    std::erase_if(slides, [](const PageSlide& s) { return !s.tween->isPlaying(); });
    if (incoming)
        slides.push_back(start(incoming, inFromX, 0));
    // With nothing to slide out there is no end to wait for, so the action runs before turn
    // returns.
    if (!outgoing) {
        if (afterOutgoing)
            afterOutgoing();
        return;
    }
    // The callback holds the page weakly and so does not prolong its life; if the page is already
    // gone, afterOutgoing still runs.
    std::weak_ptr<platform::DisplayObject> gone = outgoing;
    // The start is the page's present x: a page caught at -100 with outBy -600 ends at -700.
    slides.push_back(start(outgoing, outgoing->x(), outgoing->x() + outBy, [gone, after = std::move(afterOutgoing)] {
        if (auto page = gone.lock())
            if (auto* parent = page->parent())
                parent->removeChild(page.get());
        if (after)
            after();
    }));
}

void PageSlide::setArrow(const std::shared_ptr<platform::DisplayObject>& arrow, bool enabled)
{
    if (!arrow)
        return;
    arrow->setMouseEnabled(enabled);
    arrow->setAlpha(enabled ? 1.0 : 0.5);
}

}
