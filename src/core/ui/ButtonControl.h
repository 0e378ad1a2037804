#pragma once
#include "platform/display/DisplayObjectContainer.h"

namespace pelorax {

// Whether a button takes touches: when it does not, touches pass to what lies below.
inline void setTouchable(platform::DisplayObject* button, bool touchable)
{
    if (!button)
        return;
    button->setMouseEnabled(touchable);
    if (auto* c = button->asContainer())
        c->setMouseChildren(touchable);
}

// A command that can be switched off: it takes touches and is drawn at full opacity, or
// takes none and is drawn at half.
inline void setCommandEnabled(platform::DisplayObject* button, bool enabled)
{
    if (!button)
        return;
    setTouchable(button, enabled);
    button->setAlpha(enabled ? 1 : 0.5);
}

}
