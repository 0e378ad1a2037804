/*
 * Two groups of events drive the switch: the press, drag and roll events only change the frame
 * shown, while a click changes m_state and reports it. The frame is worked out from m_state each
 * time, so a press that is abandoned needs no undoing. Registration with the handler follows the
 * clip's time on the stage.
 */
#include "core/ui/OnOff.h"

#include "core/events/SimpleMouseEvent.h"
#include "core/ui/SimpleMouseEventHandler.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

OnOff::OnOff()
    : OnOff("OnOff", true, Registration::Once)
{
}

OnOff::OnOff(std::string_view symbol, bool initialState, Registration registration)
    : MovieClip(symbol)
    , m_state(initialState)
    , m_registration(registration)
{
    stop();
    wireButtonEvents();
    // The handler needs the clip's owner, which exists once the clip is placed: a switch
    // registers when it reaches the stage. A switch that registers once stays deaf to the
    // button-style events when it is put on the stage again, as it always has.
    m_subscriptions.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event&) {
        // The flag outlives the removal from the stage, so a Once switch does not register a
        // second time.
        if (m_registration == Registration::Once && m_registeredOnce)
            return;
        m_registeredOnce = true;
        SimpleMouseEventHandler::registerClip(self());
    }));
    m_subscriptions.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event&) {
        SimpleMouseEventHandler::unregisterClip(this);
    }));
}

// Covers a switch that is destroyed without having left the stage, so the handler keeps no pointer
// to it.
OnOff::~OnOff() { SimpleMouseEventHandler::unregisterClip(this); }

void OnOff::wireButtonEvents()
{
    auto on = [this](std::string_view type, auto handler) {
        m_subscriptions.push_back(addEventListener(type, [handler](platform::Event&) { handler(); }));
    };
    // The press only previews: a switch that is on shows "off_over", and dragging out brings back
    // "on" because m_state has not changed.
    on(SimpleMouseEvent::PRESS, [this] { showFrame(otherFrame(true)); });
    on(platform::MouseEvent::CLICK, [this] { onClick(); });
    on(SimpleMouseEvent::RELEASE_OUTSIDE, [this] { showFrame(stateFrame(false)); });
    on(SimpleMouseEvent::DRAG_OUT, [this] { showFrame(stateFrame(false)); });
    on(SimpleMouseEvent::DRAG_OVER, [this] { showFrame(otherFrame(true)); });
    on(SimpleMouseEvent::ROLL_OUT, [this] { showFrame(stateFrame(false)); });
    on(SimpleMouseEvent::ROLL_OVER, [this] { showFrame(stateFrame(true)); });
}

std::string_view OnOff::stateFrame(bool highlighted) const
{
    if (m_state)
        return highlighted ? "on_over" : "on";
    return highlighted ? "off_over" : "off";
}

std::string_view OnOff::otherFrame(bool highlighted) const
{
    if (m_state)
        return highlighted ? "off_over" : "off";
    return highlighted ? "on_over" : "on";
}

void OnOff::onClick()
{
    // Must come before the flip, since otherFrame reads the old state. From on, the clip goes to
    // "off_over" and changeState then settles it on "off".
    showFrame(otherFrame(true));
    changeState(!m_state);
}

void OnOff::changeState(bool on, bool moveFrame)
{
    m_state = on;
    if (moveFrame)
        showFrame(stateFrame(false));
    // Called last, so the callback finds the new state and frame in place. A callback that calls
    // changeState unconditionally would recurse without end.
    if (m_callback)
        m_callback(m_state);
}

}
