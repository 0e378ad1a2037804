/*
 * Turns raw pointer and keyboard input into events on display objects, and runs the update of each
 * frame. The pointer calls store the position in m_pointer first, because dragging and dispatch
 * read it from there, and then hit-test for a target. Focus, hover, press and drag targets are
 * weak pointers, so an object that dies between two calls just counts as absent. Keys go to the
 * focused object, or to the stage when there is none. updateFrame advances the clips and then
 * sends ENTER_FRAME.
 */
#include "platform/display/Stage.h"

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

#include <algorithm>

namespace platform {

Stage::Stage(double width, double height)
    : m_width(width)
    , m_height(height)
    , m_visible { 0, 0, width, height }
    , m_fullScreenWidth(width)
    , m_fullScreenHeight(height)
{
    setStageRaw(this);
    // Without a current loop the stage keeps its default rate and subscribes to nothing:
    // updateFrame must then be called by hand.
    if (auto* loop = Loop::currentOrNull()) {
        m_ownFrameRate = loop->frameRate();
        m_clipFrames = loop->onFrame([this] { updateFrame(); }, Loop::FramePhase::Clips);
    }
}

Stage::~Stage() = default;

std::shared_ptr<Stage> Stage::create(double width, double height)
{
    return std::make_shared<Stage>(width, height);
}

// Sends RESIZE even when the size is the same, unlike setViewport.
void Stage::setSize(double width, double height)
{
    m_width = width;
    m_height = height;
    noteChange();
    Event e(std::string(Events::RESIZE));
    dispatchEvent(e);
}

void Stage::setViewport(Rectangle visible, double fullScreenWidth, double fullScreenHeight)
{
    if (visible == m_visible && fullScreenWidth == m_fullScreenWidth && fullScreenHeight == m_fullScreenHeight)
        return;
    // The new values are stored before the event goes out, so a RESIZE listener reads the new
    // geometry.
    m_visible = visible;
    setFullScreenSize(fullScreenWidth, fullScreenHeight);
    noteChange();
    Event e(std::string(Events::RESIZE));
    dispatchEvent(e);
}

double Stage::frameRate() const
{
    auto* loop = Loop::currentOrNull();
    return loop ? loop->frameRate() : m_ownFrameRate;
}

// The stage's own copy is what frameRate() answers with when no loop is current.
void Stage::setFrameRate(double fps)
{
    m_ownFrameRate = fps;
    if (auto* loop = Loop::currentOrNull())
        loop->setFrameRate(fps);
}

// FOCUS_OUT is sent while focus() still returns the old object, FOCUS_IN once it returns the new
// one. Focusing the same object again sends nothing.
void Stage::setFocus(DisplayObject* object)
{
    auto* old = focus();
    if (old == object)
        return;
    if (old) {
        FocusEvent out(FocusEvent::FOCUS_OUT);
        old->dispatchEvent(out);
    }
    m_focus = object ? object->weak_from_this() : std::weak_ptr<DisplayObject> {};
    // A focused input field shows its caret.
    noteChange();
    if (object) {
        FocusEvent in(FocusEvent::FOCUS_IN);
        object->dispatchEvent(in);
    }
}

// Never returns null, so callers compare the result with the stage to learn that nothing was hit.
DisplayObject* Stage::objectUnder(double x, double y)
{
    if (auto* t = hitTarget({ x, y }))
        return t;
    return this;
}

// Sends a mouse event and its touch twin with the same coordinates. An empty touchType sends the
// mouse event alone.
void Stage::dispatchPointer(DisplayObject* target, std::string_view mouseType, std::string_view touchType)
{
    if (!target)
        return;
    // Holds the target through both dispatches, as a listener of the first may drop the last other
    // reference.
    auto keep = target->weak_from_this().lock();
    Point local = target->globalToLocal(m_pointer);
    MouseEvent m(mouseType, m_pointer.x, m_pointer.y);
    m.localX = local.x;
    m.localY = local.y;
    m.buttonDown = m_pointerDown;
    target->dispatchEvent(m);
    if (!touchType.empty()) {
        TouchEvent t(touchType, 0, m_pointer.x, m_pointer.y);
        t.localX = local.x;
        t.localY = local.y;
        target->dispatchEvent(t);
    }
}

// Compares the parent chains of the old and new targets, so that roll events reach only the
// objects really left or entered. Moving from button A to button B in one panel sends ROLL_OUT to
// A and ROLL_OVER to B; the panel is in both chains and gets neither.
void Stage::updateHover(DisplayObject* target)
{
    auto old = m_overTarget.lock();
    if (old.get() == target)
        return;
    auto chain = [this](DisplayObject* o) {
        std::vector<std::shared_ptr<DisplayObject>> out;
        for (; o; o = o->parent())
            if (auto p = o->weak_from_this().lock())
                out.push_back(p);
            else if (o == this)
                break;
        return out;
    };
    auto oldChain = chain(old.get());
    auto newChain = chain(target);
    auto in = [](auto& list, DisplayObject* o) {
        return std::any_of(list.begin(), list.end(), [o](auto& p) { return p.get() == o; });
    };
    // Stored before any event, so a listener that triggers another hover update compares with the
    // new target.
    m_overTarget = target ? target->weak_from_this() : std::weak_ptr<DisplayObject> {};
    if (old)
        dispatchPointer(old.get(), MouseEvent::MOUSE_OUT, TouchEvent::TOUCH_OUT);
    for (auto& o : oldChain)
        if (!in(newChain, o.get())) {
            MouseEvent e(MouseEvent::ROLL_OUT, m_pointer.x, m_pointer.y, false);
            o->dispatchEvent(e);
        }
    // Walks the chain backwards, so the outermost object entered hears ROLL_OVER first; ROLL_OUT
    // went from the innermost outwards.
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (!in(oldChain, it->get())) {
            MouseEvent e(MouseEvent::ROLL_OVER, m_pointer.x, m_pointer.y, false);
            (*it)->dispatchEvent(e);
        }
    if (target)
        dispatchPointer(target, MouseEvent::MOUSE_OVER, TouchEvent::TOUCH_OVER);
}

void Stage::pointerDown(double x, double y)
{
    m_pointer = { x, y };
    m_pointerDown = true;
    auto* target = objectUnder(x, y);
    // Hover comes before the press, so a touch with no move before it still gets its over events
    // first. The stage itself counts as no hover target.
    updateHover(target == this ? nullptr : target);
    m_downTarget = target == this ? std::weak_ptr<DisplayObject> {} : target->weak_from_this();
    // A press on an input field focuses it; a press elsewhere takes the focus away.
    auto* field = dynamic_cast<TextField*>(target);
    // The focus moves before MOUSE_DOWN is sent, so a focus set by a MOUSE_DOWN listener stays.
    setFocus(field && field->type() == TextField::Type::Input ? field : nullptr);
    dispatchPointer(target, MouseEvent::MOUSE_DOWN, TouchEvent::TOUCH_BEGIN);
}

void Stage::pointerMove(double x, double y)
{
    m_pointer = { x, y };
    // The dragged sprite moves first, so the hit test sees it at its new place.
    moveDrag();
    auto* target = objectUnder(x, y);
    updateHover(target == this ? nullptr : target);
    dispatchPointer(target, MouseEvent::MOUSE_MOVE, TouchEvent::TOUCH_MOVE);
}

// A release on the pressed object is a click, and so is a press and release on the bare stage,
// where no down target is held. A release elsewhere sends RELEASE_OUTSIDE to the object that was
// pressed.
void Stage::pointerUp(double x, double y)
{
    m_pointer = { x, y };
    moveDrag();
    m_pointerDown = false;
    auto* target = objectUnder(x, y);
    auto down = m_downTarget.lock();
    m_downTarget.reset();
    // The target is used again for the click, so it must outlive the MOUSE_UP listeners.
    auto keep = target == this ? nullptr : target->weak_from_this().lock();
    dispatchPointer(target, MouseEvent::MOUSE_UP, TouchEvent::TOUCH_END);
    if (down && down.get() == target)
        dispatchPointer(target, MouseEvent::CLICK, TouchEvent::TOUCH_TAP);
    else if (!down && target == this)
        dispatchPointer(this, MouseEvent::CLICK, TouchEvent::TOUCH_TAP);
    else if (down)
        dispatchPointer(down.get(), MouseEvent::RELEASE_OUTSIDE, {});
}

void Stage::wheel(double x, double y, int delta)
{
    m_pointer = { x, y };
    auto* target = objectUnder(x, y);
    MouseEvent e(MouseEvent::MOUSE_WHEEL, x, y);
    e.delta = delta;
    target->dispatchEvent(e);
}

bool Stage::keyDown(unsigned keyCode, unsigned charCode, bool shift, bool ctrl)
{
    auto focused = m_focus.lock();
    DisplayObject* target = focused ? focused.get() : this;
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, keyCode, charCode);
    e.shiftKey = shift;
    e.ctrlKey = ctrl;
    bool go = target->dispatchEvent(e);
    // Listeners come first: a field edits its text only if none of them prevented the default
    // action.
    if (go)
        if (auto* field = dynamic_cast<TextField*>(focused.get()))
            field->handleKey(keyCode);
    return go;
}

bool Stage::keyUp(unsigned keyCode, unsigned charCode)
{
    auto focused = m_focus.lock();
    DisplayObject* target = focused ? focused.get() : this;
    KeyboardEvent e(KeyboardEvent::KEY_UP, keyCode, charCode);
    return target->dispatchEvent(e);
}

void Stage::textInput(const std::string& utf8)
{
    auto focused = m_focus.lock();
    auto* field = dynamic_cast<TextField*>(focused.get());
    if (!field)
        return;
    TextEvent e(TextEvent::TEXT_INPUT, utf8);
    if (field->dispatchEvent(e))
        field->insertText(utf8);
}

// The offset keeps the grabbed spot under the pointer: a sprite at x 100 grabbed at 110 gets -10,
// and with the pointer at 150 it stands at 140. With lockCenter the offset is zero. A new drag
// replaces the current one.
void Stage::beginDrag(Sprite* sprite, bool lockCenter, std::optional<Rectangle> bounds)
{
    if (!sprite)
        return;
    Point offset {};
    if (!lockCenter && sprite->parent()) {
        Point p = sprite->parent()->globalToLocal(m_pointer);
        offset = { sprite->x() - p.x, sprite->y() - p.y };
    }
    m_drag = Drag { sprite->weak_from_this(), offset, bounds };
}

void Stage::endDrag(Sprite* sprite)
{
    // A stop for a sprite that is not the one being dragged leaves the drag alone.
    if (m_drag && m_drag->sprite.lock().get() == sprite)
        m_drag.reset();
}

void Stage::moveDrag()
{
    if (!m_drag)
        return;
    auto sprite = m_drag->sprite.lock();
    // A sprite that died or left its parent ends the drag.
    if (!sprite || !sprite->parent()) {
        m_drag.reset();
        return;
    }
    Point p = sprite->parent()->globalToLocal(m_pointer);
    double nx = p.x + m_drag->offset.x, ny = p.y + m_drag->offset.y;
    if (m_drag->bounds) {
        auto& b = *m_drag->bounds;
        // The limits apply to the sprite's position, not its edges. std::clamp needs bounds whose
        // width and height are not negative.
        nx = std::clamp(nx, b.x, b.right());
        ny = std::clamp(ny, b.y, b.bottom());
    }
    sprite->setPosition(nx, ny);
}

void Stage::advanceClips(DisplayObject& object)
{
    if (auto* clip = object.asMovieClip())
        clip->advanceFrame();
    if (auto* c = object.asContainer()) {
        if (c->numChildren() == 0)
            return;
        // Copied after the clip has advanced, because that step can create or discard children,
        // and advancing one child can change the list again. The parent test skips those removed
        // meanwhile.
        auto snapshot = c->children();
        for (auto& child : snapshot)
            if (child->parent() == c)
                advanceClips(*child);
    }
}

// Only collects the listeners, parents before children; updateFrame sends the events. The shared
// pointers keep each one alive until its turn.
void Stage::sendEnterFrame(DisplayObject& object, std::vector<std::shared_ptr<DisplayObject>>& out)
{
    if (object.hasEventListener(Events::ENTER_FRAME))
        if (auto p = object.weak_from_this().lock())
            out.push_back(std::move(p));
    if (auto* c = object.asContainer())
        for (auto& child : c->children())
            sendEnterFrame(*child, out);
}

void Stage::updateFrame()
{
    auto snapshot = children();
    for (auto& child : snapshot)
        if (child->parent() == this)
            advanceClips(*child);
    // ENTER_FRAME goes to every listener on the stage, as the tree stood before the first.
    std::vector<std::shared_ptr<DisplayObject>> listeners;
    if (hasEventListener(Events::ENTER_FRAME))
        listeners.push_back(nullptr);
    for (auto& child : children())
        sendEnterFrame(*child, listeners);
    for (auto& l : listeners) {
        Event e(std::string(Events::ENTER_FRAME));
        (l ? static_cast<EventDispatcher*>(l.get()) : this)->dispatchEvent(e);
    }
}

}
