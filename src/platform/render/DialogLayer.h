#pragma once
#include "platform/device/Dialog.h"
#include "platform/display/Geometry.h"
#include "platform/display/Sprite.h"
#include "platform/render/Letterbox.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Renderer;

// Draws the open dialog (Dialog::current(): native alerts, the Facebook pages, the
// purchase confirmation) as a modal panel over the stage, and answers it: Enter presses
// the first (default) button, Escape or the back key the last (cancel), a click on a
// button presses it. While a dialog is open it takes all pointer and key input.
class DialogLayer {
public:
    DialogLayer();
    ~DialogLayer();

    bool active() const;
    // True when a dialog took the key.
    bool key(unsigned keyCode);
    // Pointer input in stage units; true when a dialog is open (and so took it).
    bool pointerDown(Point stagePoint);
    bool pointerMove(Point stagePoint);
    bool pointerUp(Point stagePoint);

    void draw(Renderer& renderer, const Letterbox& box);
    // Lays the open dialog out for `box` and counts the changes to what draw() would show.
    std::uint64_t revision(const Letterbox& box);
    // The buttons of the dialog shown, in stage units (after the last draw or layout).
    const std::vector<Rectangle>& buttonRects();
    // The panel of the dialog shown, with its texts and buttons as children, placed in
    // stage units; nothing while no dialog is open.
    std::shared_ptr<const Sprite> panel();

private:
    void layout(const Letterbox& box);
    int buttonAt(Point p) const;

    std::shared_ptr<Sprite> m_root;
    std::shared_ptr<Sprite> m_panel;
    std::shared_ptr<Dialog> m_shown;
    std::uint64_t m_generation { 0 };
    Rectangle m_visible { 0, 0, 960, 640 };
    Letterbox m_box;
    std::vector<Rectangle> m_buttons;
    std::vector<std::shared_ptr<Sprite>> m_buttonSprites;
    int m_hover { -1 };
    int m_down { -1 };
    std::uint64_t m_revision { 1 };
};

}
