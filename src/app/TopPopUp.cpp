/*
 * Finds the topmost open pop-up and closes it by sending a click to its own close control, so that
 * the pop-up's usual handler does the work. The stage's children are searched first, then the
 * pop-ups held by scenes. The first open one found decides the outcome, whether or not it can be
 * closed.
 */
#include "app/TopPopUp.h"

#include "platform/display/MouseEvent.h"

#include <algorithm>

namespace pelorax {

bool TopPopUp::pressClose(platform::DisplayObject& popUp)
{
    auto* clip = popUp.asContainer();
    if (!clip || !popUp.visible())
        return false;
    // A pop-up within this one (a preview over its page, an info panel) closes first.
    for (int i = clip->numChildren() - 1; i >= 0; --i)
        if (pressClose(*clip->getChildAt(i)))
            return true;
    // The order of the names decides between several usable controls: with both cancelBtn and
    // okBtn shown, cancelBtn gets the tap.
    for (auto name : kCloseControls) {
        auto control = clip->getChildByName(name);
        if (!control || !control->visible() || !control->mouseEnabled())
            continue;
        // The tap may take the pop-up, and the control with it, off the display tree.
        auto keep = popUp.shared_from_this();
        // The tap lands at the centre of the bounds: x 100 and width 40 give 120.
        auto box = control->getBounds(nullptr);
        platform::MouseEvent tap(platform::MouseEvent::CLICK, box.x + box.width / 2, box.y + box.height / 2);
        control->dispatchEvent(tap);
        return true;
    }
    return false;
}

TopPopUp::Outcome TopPopUp::close(platform::DisplayObjectContainer& stage, const std::vector<const platform::DisplayObject*>& scenery,
    const std::vector<platform::DisplayObject*>& inScene)
{
    auto isScenery = [&](const platform::DisplayObject* o) { return std::find(scenery.begin(), scenery.end(), o) != scenery.end(); };
    for (int i = stage.numChildren() - 1; i >= 0; --i) {
        auto child = stage.getChildAt(i);
        if (!child->visible() || isScenery(child.get()))
            continue;
        // No search goes on beneath a pop-up that stays open.
        return pressClose(*child) ? Outcome::Closed : Outcome::Kept;
    }
    for (auto* popUp : inScene) {
        // Null entries, hidden pop-ups and those off the stage are passed over.
        if (!popUp || !popUp->visible() || !popUp->stage())
            continue;
        return pressClose(*popUp) ? Outcome::Closed : Outcome::Kept;
    }
    return Outcome::None;
}

}
