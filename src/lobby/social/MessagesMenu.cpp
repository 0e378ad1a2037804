/*
 * Runs the inbox from its arrival on the stage to its removal. Arrival asks the server for
 * messages, measures the track and wires the controls; the list of rows handles the reply itself
 * and then calls updateScrollBar to have the new height measured. Dragging turns the scroller's
 * place into a fraction, and the fraction into the list's place. Listeners live in two groups, one
 * for the whole stay on the stage and one for a single drag, and removal drops both.
 */
#include "lobby/social/MessagesMenu.h"

#include "core/Game.h"
#include "core/events/GameEvent.h"
#include "core/server/Server.h"
#include "lobby/social/MessagesMenuObjects.h"
#include "lobby/widgets/ListScrollBar.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

#include <algorithm>

namespace pelorax {

MessagesMenu::MessagesMenu()
    : MovieClip("MessagesMenu")
{
    stop();
    m_items = getChildByName<MessagesMenuObjects>("messageItems");
    m_window = getChildByName("maskWindow");
    m_track = getChildByName("scrollTrack");
    m_scroller = getChildByName("scroller");
    m_added = addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event& e) {
        // Only the menu's own arrival counts; an event aimed at another object is passed over.
        if (e.target() == this)
            onAdded();
    });
    m_removed = addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() == this)
            onRemoved();
    });
}

MessagesMenu::~MessagesMenu() = default;

void MessagesMenu::onAdded()
{
    // Listening starts before the request goes out, so that no failure can come unheard.
    m_failure.listen({ GameEvent::RECEIVE_MESSAGES });
    if (auto* game = Game::getInstance())
        game->getServer().updateMessages();
    // Must run before initScrollBar, which adds its listeners to the same group.
    m_open.clear();
    if (auto close = getChildByName("closeShopBtn"))
        m_open.push_back(close->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { closeMessages(); }));
    if (m_track && m_scroller) {
        topLimit = m_track->y();
        // A track at 20, 400 tall, with a scroller 50 tall gives a range of 350 and a bottom limit
        // of 370.
        scrollRange = m_track->height() - m_scroller->height();
        bottomLimit = topLimit + scrollRange;
    }
    scrollPercent = 0;
    if (m_items && m_window)
        m_items->setMask(m_window);
    if (m_scroller) {
        m_scroller->setButtonMode(true);
        if (auto* c = m_scroller->asContainer())
            c->setMouseChildren(false);
        m_open.push_back(m_scroller->addEventListener(platform::MouseEvent::MOUSE_DOWN,
            [this](platform::Event& e) { scroller_onMouseDown(e); }));
    }
    initScrollBar();
    updateScrollBar();
    // Stays hidden until a reply tells whether the inbox is empty.
    if (auto mark = getChildByName("noNewMsgs"))
        mark->setVisible(false);
}

void MessagesMenu::onRemoved()
{
    m_failure.stop();
    m_open.clear();
    m_drag.clear();
}

void MessagesMenu::showScrollerFrame(int frame)
{
    if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(m_scroller))
        clip->gotoAndStop(frame);
}

// Keeps the scroller's look in step with two flags, pressed and outside. While pressed, the
// pressed frame holds even when the pointer rolls off; the release then picks the normal or the
// over frame by where the pointer is.
void MessagesMenu::initScrollBar()
{
    if (!m_scroller)
        return;
    m_pressed = false;
    m_outside = true;
    showScrollerFrame(kScrollerNormal);
    auto on = [this](std::string_view type, std::function<void()> look) {
        m_open.push_back(m_scroller->addEventListener(type, [look = std::move(look)](platform::Event&) { look(); }));
    };
    on(platform::MouseEvent::MOUSE_DOWN, [this] {
        m_pressed = true;
        showScrollerFrame(kScrollerPressed);
    });
    on(platform::MouseEvent::CLICK, [this] { showScrollerFrame(kScrollerOver); });
    on(platform::MouseEvent::ROLL_OVER, [this] {
        m_outside = false;
        showScrollerFrame(m_pressed ? kScrollerPressed : kScrollerOver);
    });
    on(platform::MouseEvent::ROLL_OUT, [this] {
        m_outside = true;
        showScrollerFrame(m_pressed ? kScrollerPressed : kScrollerNormal);
    });
    // A release anywhere on the stage while the inbox is open ends the press.
    if (auto* s = stage())
        m_open.push_back(s->addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) {
            m_pressed = false;
            showScrollerFrame(m_outside ? kScrollerNormal : kScrollerOver);
        }));
}

void MessagesMenu::updateScrollBar()
{
    double listHeight = m_items ? m_items->height() : 0;
    double windowHeight = m_window ? m_window->height() : 0;
    // The list can travel 10 units further than it overhangs: a list of 760 in a window of 500 has
    // a range of 270.
    messageItemsRange = listHeight + 10 - windowHeight;
    bool scrolls = !(listHeight < windowHeight);
    for (auto* part : { m_scroller.get(), m_track.get() })
        if (part)
            part->setVisible(scrolls);
    if (!m_items || !m_window)
        return;
    // The list's new place and the fraction come from the same result, so the scroller set from
    // the fraction below matches the list.
    auto place = ListScrollBar::refit(m_items->y(), m_window->y(), messageItemsRange, scrolls);
    m_items->setY(place.listY);
    scrollPercent = place.fraction;
    if (m_scroller && scrollRange > 0)
        m_scroller->setY(topLimit + scrollPercent * scrollRange);
}

double MessagesMenu::pointerY(platform::Event& e) const
{
    auto* pointer = dynamic_cast<platform::MouseEvent*>(&e);
    if (!pointer)
        return 0;
    // Stage coordinates are turned into the menu's own, the space in which the scroller's y is
    // set.
    return globalToLocal({ pointer->stageX, pointer->stageY }).y;
}

void MessagesMenu::scroller_onMouseDown(platform::Event& e)
{
    auto* s = stage();
    if (!s || !m_scroller)
        return;
    // Remembers where the scroller was gripped: a press at 130 on a scroller at 100 gives 30, and
    // a move to 180 then puts it at 150 instead of jumping to the pointer.
    yOffset = pointerY(e) - m_scroller->y();
    m_drag.clear();
    m_drag.push_back(s->addEventListener(platform::MouseEvent::MOUSE_MOVE, [this](platform::Event& ev) { stage_onMouseMove(ev); }));
    m_drag.push_back(s->addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { stage_onMouseUp(); }));
}

void MessagesMenu::stage_onMouseMove(platform::Event& e)
{
    if (!m_scroller)
        return;
    // std::clamp needs its upper bound at or above the lower one; the max keeps that true when the
    // scroller is taller than the track.
    m_scroller->setY(std::clamp(pointerY(e) - yOffset, topLimit, std::max(topLimit, bottomLimit)));
    scrollPercent = scrollRange > 0 ? (m_scroller->y() - (m_track ? m_track->y() : topLimit)) / scrollRange : 0;
    // The list moves against the scroller: at fraction 0.5 with a range of 270 it stands 135 above
    // the window's top.
    if (m_items && m_window)
        m_items->setY(m_window->y() - scrollPercent * messageItemsRange);
}

void MessagesMenu::stage_onMouseUp() { m_drag.clear(); }

void MessagesMenu::closeMessages()
{
    if (auto* p = parent())
        p->removeChild(this);
}

}
