#pragma once
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/events/Subscription.h"

#include <memory>
#include <vector>

namespace pelorax {

// The drag-thumb scroll bar of a masked list: the list shows through `maskWindow`; the
// thumb `scroller` (frames 1 rest, 2 pointer over, 3 pressed) runs along `scrollTrack`.
// Content range = list height + 10 - mask height; list y = mask y - fraction x range.
// Thumb and track are hidden while the list is shorter than the mask.
class ListScrollBar {
public:
    // All four are children of `page`; any may be missing (the bar then does nothing).
    ListScrollBar(platform::DisplayObjectContainer& page, std::shared_ptr<platform::DisplayObject> list);
    ~ListScrollBar();
    ListScrollBar(const ListScrollBar&) = delete;
    ListScrollBar& operator=(const ListScrollBar&) = delete;

    // When the page is added to the stage: limits, mask, hand cursor, then update().
    void prepare();
    // Recomputes the content range from the list's height and shows or hides the bar.
    void update();
    // Moves the thumb to a y (clamped) and the list with it, as a drag does.
    void dragTo(double thumbY);

    double contentRange() const { return m_contentRange; }
    double scrollFraction() const { return m_fraction; }
    bool shown() const;

private:
    void onPress(double stageY);
    void onMove(double stageY);
    void onRelease();
    double pageY(double stageY) const;

    platform::DisplayObjectContainer& m_page;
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
    std::vector<platform::Subscription> m_thumbLooks;
    std::vector<platform::Subscription> m_drag;
};

}
