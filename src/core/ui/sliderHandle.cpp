/*
 * Turns pointer events into one of three frames, using two flags: button held and pointer outside.
 * The lifecycle listeners last as long as the object, while the pointer listeners are made on
 * entering the stage and dropped on leaving it.
 */
#include "core/ui/sliderHandle.h"

#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

namespace pelorax {

sliderHandle::sliderHandle()
    : MovieClip("sliderHandle")
{
    gotoAndStop(1);
    m_lifecycle.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); }));
    m_lifecycle.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event&) { m_pointer.clear(); }));
}

sliderHandle::~sliderHandle() = default;

void sliderHandle::onAddedToStage()
{
    using platform::MouseEvent;
    // Emptied first so that a second add can't leave two sets of listeners.
    m_pointer.clear();
    auto on = [this](platform::EventDispatcher& source, std::string_view type, void (sliderHandle::*handler)()) {
        m_pointer.push_back(source.addEventListener(type, [this, handler](platform::Event&) { (this->*handler)(); }));
    };
    on(*this, MouseEvent::CLICK, &sliderHandle::onClick);
    on(*this, MouseEvent::MOUSE_DOWN, &sliderHandle::onPointerDown);
    on(*this, MouseEvent::MOUSE_UP, &sliderHandle::onPointerUp);
    on(*this, MouseEvent::ROLL_OVER, &sliderHandle::onPointerOver);
    on(*this, MouseEvent::ROLL_OUT, &sliderHandle::onPointerOut);
    // A release away from the handle reaches just the stage; without this, m_buttonDown would stay
    // true and frame 3 would stick.
    if (auto* s = stage())
        on(*s, MouseEvent::MOUSE_UP, &sliderHandle::onPointerUp);
}

void sliderHandle::onClick() { gotoAndStop(2); }

void sliderHandle::onPointerDown()
{
    m_buttonDown = true;
    gotoAndStop(3);
}

void sliderHandle::onPointerUp()
{
    m_buttonDown = false;
    // Pressed, dragged off and released: the pointer is outside, so 1. A second call for the same
    // release changes nothing.
    gotoAndStop(m_mouseOutside ? 1 : 2);
}

void sliderHandle::onPointerOver()
{
    m_mouseOutside = false;
    gotoAndStop(m_buttonDown ? 3 : 2);
}

void sliderHandle::onPointerOut()
{
    m_mouseOutside = true;
    gotoAndStop(m_buttonDown ? 3 : 1);
}

}
