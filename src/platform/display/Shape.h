/*
 * A display object whose content is one drawing: bounds and hit tests go straight to its Graphics,
 * which is told its owner at construction.
 */
#pragma once
#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

class Shape : public DisplayObject {
public:
    Shape() { m_graphics.setOwner(this); }
    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }
    Rectangle contentBounds() const override { return m_graphics.bounds(); }
    bool hitTestLocal(Point local) const override { return m_graphics.hitTest(local); }

private:
    Graphics m_graphics;
};

}
