/*
 * Links a thumb's y to a list's y through a fraction from 0 to 1. prepare() measures the track and
 * must come before dragging; update() measures the list again when its height changes. A press
 * adds move and release listeners to the stage, each move goes through dragTo(), and the release
 * drops them.
 */
#include "lobby/ListScrollBar.h"

#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

#include <algorithm>

namespace pelorax {

// The page is kept by reference and must outlive the bar.
ListScrollBar::ListScrollBar(platform::DisplayObjectContainer& page, std::shared_ptr<platform::DisplayObject> list)
    : m_page(page)
    , m_list(std::move(list))
    , m_mask(page.getChildByName("maskWindow"))
    , m_track(page.getChildByName("scrollTrack"))
    , m_thumb(page.getChildByName<platform::MovieClip>("scroller"))
{
    if (!m_thumb)
        return;
    m_thumb->gotoAndStop(1);
    m_thumbLooks.push_back(m_thumb->on<platform::MouseEvent>(platform::MouseEvent::MOUSE_DOWN,
        [this](platform::MouseEvent& e) { onPress(e.stageY); }));
    m_thumbLooks.push_back(m_thumb->addEventListener(platform::MouseEvent::ROLL_OVER, [this](platform::Event&) {
        m_over = true;
        if (!m_pressed)
            m_thumb->gotoAndStop(2);
    }));
    m_thumbLooks.push_back(m_thumb->addEventListener(platform::MouseEvent::ROLL_OUT, [this](platform::Event&) {
        m_over = false;
        if (!m_pressed)
            m_thumb->gotoAndStop(1);
    }));
}

ListScrollBar::~ListScrollBar() = default;

void ListScrollBar::prepare()
{
    if (!m_list || !m_mask || !m_track || !m_thumb)
        return;
    m_topLimit = m_track->y();
    // The thumb's y marks its top edge, so its own height comes off: track y 100 and height 300
    // with a thumb of 40 give a range of 260 and a bottom limit of 360.
    m_scrollRange = m_track->height() - m_thumb->height();
    m_bottomLimit = m_topLimit + m_scrollRange;
    m_fraction = 0;
    m_list->setMask(m_mask);
    m_thumb->setButtonMode(true);
    update();
}

void ListScrollBar::update()
{
    if (!m_list || !m_mask)
        return;
    // A list of 700 under a mask of 400 gives 310. The list's y is left alone here and changes at
    // the next dragTo().
    m_contentRange = m_list->height() + 10 - m_mask->height();
    bool show = m_list->height() >= m_mask->height();
    for (auto* part : { static_cast<platform::DisplayObject*>(m_thumb.get()), m_track.get() })
        if (part)
            part->setVisible(show);
}

bool ListScrollBar::shown() const { return m_thumb && m_thumb->visible(); }

void ListScrollBar::dragTo(double thumbY)
{
    if (!m_thumb || !m_track || !m_list || !m_mask)
        return;
    // std::clamp needs low <= high, which a thumb taller than its track would break; the max then
    // pins the thumb to the top.
    m_thumb->setY(std::clamp(thumbY, m_topLimit, std::max(m_topLimit, m_bottomLimit)));
    // Thumb at 230 on a track from 100 with range 260: 130 / 260 = 0.5, so with a content range of
    // 310 the list stands 155 above the mask's y.
    m_fraction = m_scrollRange > 0 ? (m_thumb->y() - m_track->y()) / m_scrollRange : 0;
    m_list->setY(m_mask->y() - m_fraction * m_contentRange);
}

double ListScrollBar::pageY(double stageY) const { return m_page.globalToLocal({ 0, stageY }).y; }

void ListScrollBar::onPress(double stageY)
{
    auto* stage = m_page.stage();
    if (!stage || !m_thumb)
        return;
    m_pressed = true;
    // Keeps the distance from the thumb's top to the pointer, so the thumb doesn't jump to the
    // pointer at the first move.
    m_grabOffset = pageY(stageY) - m_thumb->y();
    m_thumb->gotoAndStop(3);
    m_drag.clear();
    // Heard on the stage so that the drag goes on when the pointer leaves the thumb.
    m_drag.push_back(stage->on<platform::MouseEvent>(platform::MouseEvent::MOUSE_MOVE,
        [this](platform::MouseEvent& e) { onMove(e.stageY); }));
    m_drag.push_back(stage->addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { onRelease(); }));
}

void ListScrollBar::onMove(double stageY)
{
    if (m_pressed)
        dragTo(pageY(stageY) - m_grabOffset);
}

void ListScrollBar::onRelease()
{
    m_pressed = false;
    m_drag.clear();
    if (m_thumb)
        m_thumb->gotoAndStop(m_over ? 2 : 1);
}

}
