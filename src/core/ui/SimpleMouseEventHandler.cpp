/*
 * Keeps one handler per registered clip in a static table and turns the clip's roll, down and up
 * events into SimpleMouseEvent ones sent through the same clip. The constructor subscribes to the
 * clip; a press adds a listener on the stage, so a release elsewhere is heard too. m_held, set by
 * a press and cleared on either release path, decides whether a pointer crossing counts as a roll
 * or a drag.
 */
#include "core/ui/SimpleMouseEventHandler.h"

#include "core/events/SimpleMouseEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

namespace pelorax {

std::map<const platform::DisplayObject*, SimpleMouseEventHandler::Entry>& SimpleMouseEventHandler::table()
{
    static std::map<const platform::DisplayObject*, Entry> handlers;
    return handlers;
}

// A clip that went away leaves its entry behind; a new object may reuse its address.
void SimpleMouseEventHandler::dropExpired()
{
    auto& handlers = table();
    // erase returns the next iterator, so the loop header has no increment; advancing an erased
    // iterator would be invalid.
    for (auto it = handlers.begin(); it != handlers.end();)
        it = it->second.clip.expired() ? handlers.erase(it) : std::next(it);
}

void SimpleMouseEventHandler::registerClip(const std::shared_ptr<platform::DisplayObject>& clip, bool trackAsMenu)
{
    if (!clip)
        return;
    // Expired entries must go first, or a new clip at a reused address would pass for registered
    // and get no handler.
    dropExpired();
    auto& handlers = table();
    if (handlers.count(clip.get()))
        return;
    if (auto* mc = clip->asMovieClip(); mc && mc->totalFrames() > 1)
        clip->setButtonMode(true);
    handlers.emplace(clip.get(), Entry { clip, std::make_unique<SimpleMouseEventHandler>(clip, trackAsMenu) });
}

void SimpleMouseEventHandler::unregisterClip(const platform::DisplayObject* clip)
{
    dropExpired();
    table().erase(clip);
}

bool SimpleMouseEventHandler::isRegistered(const platform::DisplayObject* clip)
{
    dropExpired();
    return table().count(clip) > 0;
}

SimpleMouseEventHandler::SimpleMouseEventHandler(const std::shared_ptr<platform::DisplayObject>& clip, bool trackAsMenu)
    : m_clip(clip)
    , m_trackAsMenu(trackAsMenu)
{
    using platform::MouseEvent;
    // The listeners capture this, so the handler must stay at one address: it cannot be copied,
    // and the table holds it by unique_ptr.
    m_subscriptions.push_back(clip->addEventListener(MouseEvent::ROLL_OVER, [this](platform::Event&) { onPointerOver(); }));
    m_subscriptions.push_back(clip->addEventListener(MouseEvent::ROLL_OUT, [this](platform::Event&) { onPointerOut(); }));
    m_subscriptions.push_back(clip->addEventListener(MouseEvent::MOUSE_DOWN, [this](platform::Event&) { onPointerDown(); }));
    m_subscriptions.push_back(clip->addEventListener(MouseEvent::MOUSE_UP, [this](platform::Event&) { onPointerUpOnClip(); }));
}

bool SimpleMouseEventHandler::clipHasFocus(const platform::DisplayObject& clip) const
{
    return clip.stage() && clip.stage()->focus() == &clip;
}

void SimpleMouseEventHandler::send(std::string_view type)
{
    // The lock keeps the clip alive until the dispatch returns, even if a listener lets go of the
    // last other reference.
    if (auto clip = m_clip.lock()) {
        SimpleMouseEvent e(type);
        clip->dispatchEvent(e);
    }
}

void SimpleMouseEventHandler::onPointerOver()
{
    auto clip = m_clip.lock();
    if (!clip)
        return;
    // While held, a crossing is reported only if the clip has focus or trackAsMenu is set;
    // otherwise it passes silently.
    if (!m_held)
        send(SimpleMouseEvent::ROLL_OVER);
    else if (clipHasFocus(*clip) || m_trackAsMenu)
        send(SimpleMouseEvent::DRAG_OVER);
}

void SimpleMouseEventHandler::onPointerOut()
{
    auto clip = m_clip.lock();
    if (!clip)
        return;
    // The stage test matters for trackAsMenu, which alone would let DRAG_OUT through for a clip
    // off the stage.
    if (!m_held)
        send(SimpleMouseEvent::ROLL_OUT);
    else if (clip->stage() && (clipHasFocus(*clip) || m_trackAsMenu))
        send(SimpleMouseEvent::DRAG_OUT);
}

void SimpleMouseEventHandler::onPointerDown()
{
    auto clip = m_clip.lock();
    if (!clip)
        return;
    m_held = true;
    send(SimpleMouseEvent::PRESS);
    if (auto* stage = clip->stage())
        m_stageUp = stage->addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { onPointerUpOnStage(); });
}

void SimpleMouseEventHandler::onPointerUpOnClip()
{
    auto clip = m_clip.lock();
    if (!clip)
        return;
    // The release on the clip ends the press: the stage's own report of this pointer-up,
    // which comes next as the event bubbles, is no longer heard.
    m_stageUp.reset();
    m_held = false;
    // Without focus the press still ends, but no RELEASE is sent.
    if (clipHasFocus(*clip))
        send(SimpleMouseEvent::RELEASE);
}

void SimpleMouseEventHandler::onPointerUpOnStage()
{
    m_stageUp.reset();
    m_held = false;
    send(SimpleMouseEvent::RELEASE_OUTSIDE);
}

}
