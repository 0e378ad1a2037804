/*
 * Links a thumb and a masked list in both directions: a drag moves the list, and a change in the
 * list's height moves the thumb. The link is m_fraction, from 0 at the top to 1 at the end.
 * prepare must run first, since it stores the list and measures the thumb's travel;
 * updateScrollBar then follows each height change. Move and release are listened for on the stage
 * during a press, so a drag goes on when the pointer slips off the thumb.
 */
#include "lobby/widgets/ListScrollBar.h"

#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

#include <algorithm>

namespace pelorax {

ListScrollBar::ListScrollBar(platform::DisplayObjectContainer& host)
    : m_host(host)
    , m_mask(host.getChildByName("maskWindow"))
    , m_track(host.getChildByName("scrollTrack"))
    , m_thumb(host.getChildByName<platform::MovieClip>("scroller"))
{
    // Without a thumb no handler is wired, which is why onPress and onMove can use m_thumb
    // unchecked.
    if (!m_thumb)
        return;
    m_thumb->stop();
    m_thumb->setButtonMode(true);
    auto mouse = [](platform::Event& e) {
        auto* m = dynamic_cast<platform::MouseEvent*>(&e);
        return m ? m->stageY : 0.0;
    };
    m_thumbEvents.push_back(m_thumb->addEventListener(platform::MouseEvent::MOUSE_DOWN,
        [this, mouse](platform::Event& e) { onPress(mouse(e)); }));
    m_thumbEvents.push_back(m_thumb->addEventListener(platform::MouseEvent::ROLL_OVER, [this](platform::Event&) { onOver(true); }));
    m_thumbEvents.push_back(m_thumb->addEventListener(platform::MouseEvent::ROLL_OUT, [this](platform::Event&) { onOver(false); }));
}

ListScrollBar::~ListScrollBar() = default;

void ListScrollBar::prepare(std::shared_ptr<platform::DisplayObject> list)
{
    m_list = std::move(list);
    m_fraction = 0;
    if (m_track && m_thumb) {
        m_topLimit = m_track->y();
        // The travel is the track less the thumb's own height: a track of 300 with a thumb of 40
        // leaves 260.
        m_scrollRange = m_track->height() - m_thumb->height();
        m_bottomLimit = m_topLimit + m_scrollRange;
        m_thumb->setY(m_topLimit);
    }
    if (m_list && m_mask) {
        m_list->setY(m_mask->y());
        m_list->setMask(m_mask);
    }
    showFrame(1);
    // This comes last because it reads the list's reset position and the travel measured above.
    updateScrollBar();
}

void ListScrollBar::updateScrollBar()
{
    if (!m_list || !m_mask)
        return;
    // The extra 10 units let the last row scroll clear of the window's edge, but visibility
    // ignores them. With a window of 400, a list of 400 shows the bar with a range of 10, while a
    // list of 395 hides it although the range is 5.
    m_contentRange = m_list->height() + 10 - m_mask->height();
    bool shown = m_list->height() >= m_mask->height();
    if (m_thumb)
        m_thumb->setVisible(shown);
    if (m_track)
        m_track->setVisible(shown);
    auto place = refit(m_list->y(), m_mask->y(), m_contentRange, shown);
    m_list->setY(place.listY);
    m_fraction = place.fraction;
    if (m_thumb && m_scrollRange > 0)
        m_thumb->setY(m_topLimit + m_fraction * m_scrollRange);
}

ListScrollBar::Place ListScrollBar::refit(double listY, double windowY, double contentRange, bool shown)
{
    // A range of zero or less also stops here, so the division below never has a zero divisor.
    if (!shown || contentRange <= 0)
        return { windowY, 0 };
    // With the window at 50, a list at -150 is scrolled by 200. A range of 400 leaves it there at
    // fraction 0.5; a range of 120 cuts the offset to 120, giving a list y of -70 and fraction 1.
    double offset = std::clamp(windowY - listY, 0.0, contentRange);
    return { windowY - offset, offset / contentRange };
}

bool ListScrollBar::isShown() const { return m_thumb && m_thumb->visible(); }

double ListScrollBar::pointerY(double stageY) const
{
    // The thumb moves in its parent's space.
    auto* space = m_thumb ? m_thumb->parent() : nullptr;
    return space ? space->globalToLocal({ 0, stageY }).y : stageY;
}

void ListScrollBar::onPress(double stageY)
{
    auto* stage = m_thumb->stage();
    if (!stage)
        return;
    m_pressed = true;
    // Keeping the distance from the thumb's top to the pointer stops the thumb from jumping on the
    // first move. With the thumb at 100 and a press at 112 the offset is 12, so a pointer at 130
    // puts the thumb at 118.
    m_grabOffset = pointerY(stageY) - m_thumb->y();
    showFrame(3);
    auto mouse = [](platform::Event& e) {
        auto* m = dynamic_cast<platform::MouseEvent*>(&e);
        return m ? m->stageY : 0.0;
    };
    // Listeners left from a press that saw no release are dropped, so moves are not handled twice.
    m_drag.clear();
    m_drag.push_back(stage->addEventListener(platform::MouseEvent::MOUSE_MOVE,
        [this, mouse](platform::Event& e) { onMove(mouse(e)); }));
    m_drag.push_back(stage->addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { onRelease(); }));
}

void ListScrollBar::onMove(double stageY)
{
    if (!m_pressed || m_scrollRange <= 0)
        return;
    double y = std::clamp(pointerY(stageY) - m_grabOffset, m_topLimit, m_bottomLimit);
    m_thumb->setY(y);
    m_fraction = (y - m_topLimit) / m_scrollRange;
    // At fraction 0.5 with a content range of 400, the list stands 200 above the window's top.
    if (m_list && m_mask)
        m_list->setY(m_mask->y() - m_fraction * m_contentRange);
}

void ListScrollBar::onRelease()
{
    m_pressed = false;
    m_drag.clear();
    showFrame(m_over ? 2 : 1);
}

void ListScrollBar::onOver(bool over)
{
    m_over = over;
    // During a press only the flag changes, so the pressed frame stays and onRelease can pick the
    // right one afterwards.
    if (!m_pressed)
        showFrame(over ? 2 : 1);
}

void ListScrollBar::showFrame(int frame)
{
    // Art with fewer frames keeps the frame it has.
    if (m_thumb && m_thumb->totalFrames() >= frame)
        m_thumb->gotoAndStop(frame);
}

}
