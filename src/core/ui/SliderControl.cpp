/*
 * Maps the thumb's x offset along the track to a value on the scale and back. The thumb's position
 * is the only record of the value, so nothing has to be kept in step with it. A press starts a
 * platform drag and listens on the stage; each move redraws the fill's mask and reports, and the
 * release ends the drag and reports once more.
 */
#include "core/ui/SliderControl.h"

#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

#include <algorithm>

namespace pelorax {

SliderControl::SliderControl(std::shared_ptr<platform::Sprite> thumb, std::shared_ptr<platform::DisplayObject> track,
    double minimum, double maximum, Report report)
    : m_thumb(thumb)
    , m_track(track)
    , m_startX(thumb ? thumb->x() : 0)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_report(std::move(report))
{
    if (thumb)
        m_press = thumb->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { onPress(); });
}

SliderControl::~SliderControl()
{
    // The platform's drag was started on the thumb, which may outlive this control, so it is ended
    // here.
    if (auto thumb = m_thumb.lock(); thumb && m_dragging)
        thumb->stopDrag();
}

double SliderControl::travel() const
{
    auto track = m_track.lock();
    return track ? track->width() : 0;
}

void SliderControl::setScale(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    if (auto thumb = m_thumb.lock())
        thumb->setX(m_startX);
    showFill();
}

double SliderControl::value() const
{
    auto thumb = m_thumb.lock();
    double length = travel();
    if (!thumb || length <= 0)
        return m_minimum;
    // With the start at 10, a track 200 wide and the thumb at 60, the share is 0.25, which gives
    // 25 on a scale of 0 to 100.
    double share = std::clamp((thumb->x() - m_startX) / length, 0.0, 1.0);
    return m_minimum + (m_maximum - m_minimum) * share;
}

void SliderControl::setValue(double v)
{
    auto thumb = m_thumb.lock();
    if (!thumb)
        return;
    double span = m_maximum - m_minimum;
    // A scale of no width would divide by zero, so it puts the thumb at the start. Values outside
    // the scale stop at the nearer end.
    double share = span != 0 ? std::clamp((v - m_minimum) / span, 0.0, 1.0) : 0.0;
    thumb->setX(m_startX + share * travel());
    showFill();
}

void SliderControl::setFill(std::shared_ptr<platform::DisplayObject> fill)
{
    auto* holder = fill ? fill->parent() : nullptr;
    if (!holder)
        return;
    m_fill = fill;
    // Measured once, in the parent's coordinates, so that showFill can compare it directly with
    // the thumb's x.
    m_fillBox = fill->getBounds(holder);
    m_fillMask = std::make_shared<platform::Shape>();
    m_fillMask->setMouseEnabled(false);
    // The mask takes the fill's own index in the parent, which moves the fill up by one.
    holder->addChildAt(m_fillMask, holder->getChildIndex(fill.get()));
    fill->setMask(m_fillMask);
    showFill();
}

void SliderControl::showFill()
{
    auto thumb = m_thumb.lock();
    auto fill = m_fill.lock();
    if (!m_fillMask || !thumb || !fill)
        return;
    // A fill box from 10 to 210 with the thumb at 60 gives a reach of 50.
    double reach = std::clamp(thumb->x() - m_fillBox.x, 0.0, m_fillBox.width);
    // A rectangle is a plain clip; an empty mask would be none, so no reach hides the fill.
    fill->setVisible(reach > 0);
    auto& g = m_fillMask->graphics();
    g.clear();
    if (reach <= 0)
        return;
    g.beginFill(0xFFFFFF);
    g.drawRect(m_fillBox.x, m_fillBox.y, reach, m_fillBox.height);
    g.endFill();
}

void SliderControl::onPress()
{
    auto thumb = m_thumb.lock();
    auto* stage = thumb ? thumb->stage() : nullptr;
    if (!stage)
        return;
    m_dragging = true;
    // The zero height holds the thumb to its present y; it can slide only along the track.
    thumb->startDrag(false, platform::Rectangle { m_startX, thumb->y(), travel(), 0 });
    m_drag.clear();
    // Heard on the stage, so the drag goes on when the pointer leaves the thumb.
    m_drag.push_back(stage->addEventListener(platform::MouseEvent::MOUSE_MOVE, [this](platform::Event&) { onMove(); }));
    m_drag.push_back(stage->addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { onRelease(); }));
}

void SliderControl::onMove()
{
    showFill();
    if (m_report)
        m_report(value());
}

void SliderControl::onRelease()
{
    m_dragging = false;
    m_drag.clear();
    if (auto thumb = m_thumb.lock())
        thumb->stopDrag();
    showFill();
    if (m_report)
        m_report(value());
}

}
