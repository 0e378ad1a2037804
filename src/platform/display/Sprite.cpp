/*
 * Adds a drawing to a container, made only on the first graphics() call, and hands dragging to the
 * stage, so startDrag and stopDrag do nothing without one.
 */
#include "platform/display/Sprite.h"

#include "platform/display/Stage.h"

namespace platform {

Sprite::Sprite() = default;

Sprite::~Sprite() = default;

Graphics& Sprite::graphics()
{
    if (!m_graphics) {
        m_graphics = std::make_unique<Graphics>();
        m_graphics->setOwner(this);
    }
    return *m_graphics;
}

// The children's bounds alone until a drawing exists, then the union of both.
Rectangle Sprite::contentBounds() const
{
    auto r = DisplayObjectContainer::contentBounds();
    return m_graphics ? r.united(m_graphics->bounds()) : r;
}

bool Sprite::hitTestLocal(Point local) const
{
    return hitTestOwn(local) || DisplayObjectContainer::hitTestLocal(local);
}

void Sprite::startDrag(bool lockCenter, std::optional<Rectangle> bounds)
{
    if (auto* s = stage())
        s->beginDrag(this, lockCenter, bounds);
}

void Sprite::stopDrag()
{
    if (auto* s = stage())
        s->endDrag(this);
}

}
