#pragma once
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"

#include <memory>
#include <string_view>
#include <vector>

namespace pelorax {

// The drag-thumb scroll bar of a masked list: the window `maskWindow` masks the list, the
// thumb `scroller` (frames 1 rest, 2 pointer over, 3 pressed) moves along `scrollTrack`,
// and the list moves up by the thumb's share of its content range (list height + 10 -
// window height). Thumb and track are hidden while the list is shorter than the window.
// All three are children of the host, found by those names.
class ListScrollBar {
public:
    // Where a list stands, and the share of its range that place is.
    struct Place {
        double listY;
        double fraction;
    };
    // Where a scrolled list goes once its height has changed: it keeps its place while it
    // still fills the window, moves down just far enough to end at the window's bottom
    // once it has become shorter, and back to the top when the bar hides; so a list that
    // shrank while scrolled never leaves the window empty.
    static Place refit(double listY, double windowY, double contentRange, bool shown);

    explicit ListScrollBar(platform::DisplayObjectContainer& host);
    ~ListScrollBar();

    // Masks this list and measures the bar; the thumb goes back to the top.
    void prepare(std::shared_ptr<platform::DisplayObject> list);
    // Recomputes the content range from the list's height and shows or hides the bar; the
    // list stays where it is unless it no longer reaches that far (refit), and the thumb
    // follows the list.
    void updateScrollBar();

    bool isShown() const;
    double scrollFraction() const { return m_fraction; }
    double contentRange() const { return m_contentRange; }

private:
    void onPress(double stageY);
    void onMove(double stageY);
    void onRelease();
    void onOver(bool over);
    void showFrame(int frame);
    double pointerY(double stageY) const;

    platform::DisplayObjectContainer& m_host;
    std::shared_ptr<platform::DisplayObject> m_list;
    std::shared_ptr<platform::DisplayObject> m_mask;
    std::shared_ptr<platform::DisplayObject> m_track;
    std::shared_ptr<platform::MovieClip> m_thumb;
    double m_topLimit { 0 };
    double m_bottomLimit { 0 };
    double m_scrollRange { 0 };
    double m_contentRange { 0 };
    double m_fraction { 0 };
    double m_grabOffset { 0 };
    bool m_pressed { false };
    bool m_over { false };
    std::vector<platform::Subscription> m_thumbEvents;
    std::vector<platform::Subscription> m_drag;
};

}
