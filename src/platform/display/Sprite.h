#pragma once
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

#include <optional>

namespace platform {

// A container with a drawing of its own, that can be dragged.
class Sprite : public DisplayObjectContainer {
public:
    Sprite();
    ~Sprite() override;
    Graphics& graphics();
    const Graphics* graphicsOrNull() const { return m_graphics.get(); }

    Rectangle contentBounds() const override;
    bool hitTestLocal(Point local) const override;

    // Follows the pointer until stopDrag, kept inside bounds (parent space) when given.
    void startDrag(bool lockCenter = false, std::optional<Rectangle> bounds = std::nullopt);
    void stopDrag();

protected:
    bool hitTestOwn(Point local) const override { return m_graphics && m_graphics->hitTest(local); }

private:
    std::unique_ptr<Graphics> m_graphics;
};

}
