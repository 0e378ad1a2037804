/*
 * Keeps an ordered list of children, the last one in front, and routes bounds and pointer hits
 * through it. New children enter through attach and leave through removeChildAt; both call
 * listeners while they work, so after the events they check where the child now is. The list owns
 * the children and their parent pointers lead back without owning, so the two must change
 * together. hitTarget walks from front to back to pick who receives pointer input.
 */
#include "platform/display/DisplayObjectContainer.h"

#include "platform/display/Stage.h"

#include <algorithm>

namespace platform {

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer()
{
    // Children held elsewhere outlive this container and must not keep a pointer to it.
    for (auto& c : m_children)
        c->setParent(nullptr);
}

// The child must be non-null and have no parent. It is listed and linked before ADDED fires, and
// joins the stage only if the listeners left it here.
void DisplayObjectContainer::attach(const DisplayObjectPtr& child, int index)
{
    index = std::clamp(index, 0, numChildren());
    m_children.insert(m_children.begin() + index, child);
    child->setParent(this);
    markChanged();
    Event added(std::string(Events::ADDED), true);
    child->dispatchEvent(added);
    if (child->parent() == this)
        child->propagateStage(stage());
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child)
{
    if (!child || child.get() == this)
        return child;
    if (child->parent() == this) {
        // Adding a child again just brings it to the front; no events fire.
        setChildIndex(child.get(), numChildren() - 1);
        return child;
    }
    if (auto* old = child->parent())
        old->removeChild(child.get());
    attach(child, numChildren());
    return child;
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index)
{
    if (!child || child.get() == this)
        return child;
    if (child->parent() == this) {
        // An index past the end is clamped: with 3 children, 9 puts a present child at 2 and a new
        // one at 3.
        setChildIndex(child.get(), index);
        return child;
    }
    if (auto* old = child->parent())
        old->removeChild(child.get());
    attach(child, index);
    return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObjectPtr& child)
{
    return removeChild(child.get());
}

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child)
{
    int i = getChildIndex(child);
    return i < 0 ? nullptr : removeChildAt(i);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index)
{
    if (index < 0 || index >= numChildren())
        return nullptr;
    // This copy keeps the child alive through the listeners and the erase. The events go out
    // before the parent pointer is cleared, so listeners can still see where the child was.
    DisplayObjectPtr child = m_children[index];
    Event removed(std::string(Events::REMOVED), true);
    child->dispatchEvent(removed);
    child->propagateStage(nullptr);
    // A listener may have moved the child meanwhile.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // Looked up by pointer since the index may be stale by now; a child that has gone elsewhere
    // keeps its new parent.
    if (it != m_children.end()) {
        m_children.erase(it);
        child->setParent(nullptr);
        markChanged();
    }
    return child;
}

void DisplayObjectContainer::removeChildren()
{
    while (!m_children.empty())
        removeChildAt(numChildren() - 1);
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const
{
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == this)
            return true;
    return false;
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const
{
    return index >= 0 && index < numChildren() ? m_children[index] : nullptr;
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(std::string_view name) const
{
    for (auto& c : m_children)
        if (c->name() == name)
            return c;
    return nullptr;
}

DisplayObjectPtr DisplayObjectContainer::findDescendant(std::string_view name) const
{
    // Depth first: a match deep inside the first child wins over a second child of that name.
    for (auto& c : m_children) {
        if (c->name() == name)
            return c;
        if (auto* cc = dynamic_cast<DisplayObjectContainer*>(c.get()))
            if (auto found = cc->findDescendant(name))
                return found;
    }
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const
{
    for (int i = 0; i < numChildren(); ++i)
        if (m_children[i].get() == child)
            return i;
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index)
{
    int from = getChildIndex(child);
    if (from < 0)
        return;
    index = std::clamp(index, 0, numChildren() - 1);
    if (index == from)
        return;
    auto keep = m_children[from];
    // The index counts positions after the erase: moving A to 2 in A B C D gives B C A D.
    m_children.erase(m_children.begin() + from);
    m_children.insert(m_children.begin() + index, keep);
    markChanged();
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b)
{
    int i = getChildIndex(a), j = getChildIndex(b);
    if (i >= 0 && j >= 0 && i != j) {
        std::swap(m_children[i], m_children[j]);
        markChanged();
    }
}

Rectangle DisplayObjectContainer::contentBounds() const
{
    Rectangle r;
    for (auto& c : m_children) {
        if (c->isMask())
            continue;
        auto b = c->getBounds(this);
        // Clips by the mask's box, not its shape. Invisible children still count towards the
        // bounds.
        if (c->mask())
            b = b.intersected(c->mask()->getBounds(this));
        r = r.united(b);
    }
    return r;
}

bool DisplayObjectContainer::hitTestLocal(Point local) const
{
    for (auto& c : m_children) {
        if (!c->visible() || c->isMask())
            continue;
        if (c->hitTestLocal(c->parentToLocal(local)))
            return true;
    }
    return false;
}

void DisplayObjectContainer::propagateToChildren(Stage* s)
{
    // Listeners may add or remove children during the walk; the copy keeps the iteration valid and
    // the parent check passes over those moved away.
    auto snapshot = m_children;
    for (auto& c : snapshot)
        if (c->parent() == this)
            c->propagateStage(s);
}

DisplayObject* DisplayObjectContainer::hitTarget(Point local)
{
    for (int i = numChildren() - 1; i >= 0; --i) {
        auto* c = m_children[i].get();
        if (!c->visible() || c->isMask())
            continue;
        Point p = c->parentToLocal(local);
        if (c->mask()) {
            // hitTestPoint expects stage coordinates, while local is in this container's space.
            Point g = localToGlobal(local);
            if (!c->mask()->hitTestPoint(g.x, g.y, true))
                continue;
        }
        if (auto* cc = dynamic_cast<DisplayObjectContainer*>(c)) {
            // With mouseChildren off the container answers as a whole; on a miss the search goes
            // on to the siblings behind.
            if (!cc->mouseChildren()) {
                if (cc->mouseEnabled() && cc->hitTestLocal(p))
                    return cc;
                continue;
            }
            if (auto* t = cc->hitTarget(p))
                return t;
            continue;
        }
        // Plain shapes and pictures take no input themselves: a hit on one goes to the
        // container that holds it, if that takes input.
        if (c->hitTestLocal(p)) {
            if (c->isInteractive()) {
                if (c->mouseEnabled())
                    return c;
                // A disabled interactive child lets the pointer through to what lies behind it.
                continue;
            }
            if (mouseEnabled())
                return this;
        }
    }
    if (mouseEnabled() && hitTestOwn(local))
        return this;
    return nullptr;
}

}
