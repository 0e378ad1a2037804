/*
 * Takes the clip off its parent when okBtn is clicked; without that child no handler is set.
 */
#include "core/ui/Welcome.h"

#include "platform/display/MouseEvent.h"

namespace pelorax {

Welcome::Welcome()
    : MovieClip("Welcome")
{
    stop();
    if (auto ok = getChildByName("okBtn"))
        m_subscriptions.push_back(ok->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) {
            if (auto* p = parent())
                p->removeChild(this);
        }));
}

}
