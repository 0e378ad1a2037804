#pragma once
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/time/Loop.h"

#include <optional>

namespace platform {

class Sprite;
class TextField;

// The root of the display tree: its size, frame rate, keyboard focus, and the entry
// points through which the window (or a test) feeds pointer and keyboard input.
// Each display update it advances playing clips and sends ENTER_FRAME to every object
// on it that listens.
class Stage : public DisplayObjectContainer {
public:
    static constexpr double kWidth = 960;
    static constexpr double kHeight = 640;

    explicit Stage(double width = kWidth, double height = kHeight);
    ~Stage() override;
    static std::shared_ptr<Stage> create(double width = kWidth, double height = kHeight);

    double stageWidth() const { return m_width; }
    double stageHeight() const { return m_height; }
    void setSize(double width, double height);
    // The visible area in stage units: on a wide window it extends past 0..stageWidth.
    Rectangle visibleBounds() const { return m_visible; }
    void setVisibleBounds(Rectangle r) { m_visible = r; }
    double fullScreenWidth() const { return m_fullScreenWidth; }
    double fullScreenHeight() const { return m_fullScreenHeight; }
    void setFullScreenSize(double w, double h) { m_fullScreenWidth = w; m_fullScreenHeight = h; }
    // Both at once, as a window gives them when it opens or changes size. Sends RESIZE
    // when either changed, so that screens can lay themselves out for the new size.
    void setViewport(Rectangle visible, double fullScreenWidth, double fullScreenHeight);

    double frameRate() const;
    void setFrameRate(double fps);

    DisplayObject* focus() const { return m_focus.lock().get(); }
    void setFocus(DisplayObject* object);
    bool stageFocusRect() const { return m_focusRect; }
    void setStageFocusRect(bool v) { m_focusRect = v; }

    double mouseX() const { return m_pointer.x; }
    double mouseY() const { return m_pointer.y; }

    // Input, in stage coordinates. A touch is the same single pointer.
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    void wheel(double x, double y, int delta);
    // True when no listener prevented the default action.
    bool keyDown(unsigned keyCode, unsigned charCode = 0, bool shift = false, bool ctrl = false);
    bool keyUp(unsigned keyCode, unsigned charCode = 0);
    void textInput(const std::string& utf8);

    // The topmost object taking pointer input at a stage point (the stage itself if none).
    DisplayObject* objectUnder(double x, double y);

    // Advances clips and sends ENTER_FRAME; the loop calls this once a display update.
    void updateFrame();

    // Counts the changes to anything drawn on the stage (a property, a child, a drawing,
    // a text, a picture, a filter, the focus): a frame whose count is the one last drawn
    // would draw the same picture.
    std::uint64_t revision() const { return m_revision; }
    void noteChange() { ++m_revision; }

    void beginDrag(Sprite* sprite, bool lockCenter, std::optional<Rectangle> bounds);
    void endDrag(Sprite* sprite);

private:
    void updateHover(DisplayObject* target);
    void dispatchPointer(DisplayObject* target, std::string_view mouseType, std::string_view touchType);
    void advanceClips(DisplayObject& object);
    void sendEnterFrame(DisplayObject& object, std::vector<std::shared_ptr<DisplayObject>>& out);
    void moveDrag();

    double m_width;
    double m_height;
    Rectangle m_visible;
    double m_fullScreenWidth;
    double m_fullScreenHeight;
    double m_ownFrameRate { 30 };
    std::weak_ptr<DisplayObject> m_focus;
    bool m_focusRect { false };
    Point m_pointer;
    bool m_pointerDown { false };
    std::weak_ptr<DisplayObject> m_downTarget;
    std::weak_ptr<DisplayObject> m_overTarget;
    struct Drag {
        std::weak_ptr<DisplayObject> sprite;
        Point offset;
        std::optional<Rectangle> bounds;
    };
    std::optional<Drag> m_drag;
    std::uint64_t m_revision { 1 };
    Subscription m_clipFrames;
    Subscription m_enterFrames;
};

}
