/*
 * Translates mouse events on a tick into frame jumps and keeps the ticked flag. Pointer events
 * just pick a frame, through show() where the choice depends on the flag, while a click flips the
 * flag and tells listeners. Registration with SimpleMouseEventHandler follows the clip on and off
 * the stage.
 */
#include "table/actions/InPlayButtonStates.h"

#include "core/events/ButtonEvent.h"
#include "core/events/SimpleMouseEvent.h"
#include "core/ui/SimpleMouseEventHandler.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

InPlayButtonStates::InPlayButtonStates(std::string_view symbol)
    : MovieClip(symbol)
{
    gotoAndStop(1);
    auto on = [this](std::string_view type, auto handler) {
        m_subscriptions.push_back(addEventListener(type, [handler](platform::Event&) { handler(); }));
    };
    on(SimpleMouseEvent::PRESS, [this] { gotoAndStop(3); });
    on(platform::MouseEvent::CLICK, [this] { onClick(); });
    on(SimpleMouseEvent::RELEASE_OUTSIDE, [this] { show(1, 4); });
    on(SimpleMouseEvent::DRAG_OUT, [this] { show(2, 4); });
    on(SimpleMouseEvent::DRAG_OVER, [this] { gotoAndStop(3); });
    on(SimpleMouseEvent::ROLL_OUT, [this] { show(1, 4); });
    on(SimpleMouseEvent::ROLL_OVER, [this] { show(2, 5); });
    // The button-style events need the clip's owner, which exists once the clip is placed.
    on(platform::Events::ADDED_TO_STAGE, [this] { SimpleMouseEventHandler::registerClip(self()); });
    on(platform::Events::REMOVED_FROM_STAGE, [this] { SimpleMouseEventHandler::unregisterClip(this); });
}

// Covers a clip that is destroyed without leaving the stage first.
InPlayButtonStates::~InPlayButtonStates() { SimpleMouseEventHandler::unregisterClip(this); }

void InPlayButtonStates::reset()
{
    m_checked = false;
    gotoAndStop(1);
}

void InPlayButtonStates::onClick()
{
    m_checked = !m_checked;
    gotoAndStop(m_checked ? 4 : 1);
    // Flag and frame are already set, so a listener that asks isChecked() gets the same state the
    // event carries.
    ButtonEvent changed(ButtonEvent::STATE_CHANGED, this, m_checked);
    dispatchEvent(changed);
}

}
