#pragma once
#include "core/ui/FailureNotice.h"
#include "platform/display/MovieClip.h"

#include <memory>
#include <vector>

namespace pelorax {

class MessagesMenuObjects;

// The inbox: the server's messages for the local player, a row each, in a masked window
// with a drag bar. Put on the stage, it asks for the messages; its close button takes it
// off again.
class MessagesMenu : public platform::MovieClip {
public:
    // The scroller's frames.
    static constexpr int kScrollerNormal = 1;
    static constexpr int kScrollerOver = 2;
    static constexpr int kScrollerPressed = 3;

    MessagesMenu();
    ~MessagesMenu() override;

    // Measures the list against the window: the scroll bar shows only when the list is
    // taller than the window.
    void updateScrollBar();

    double getTopLimit() const { return topLimit; }
    double getBottomLimit() const { return bottomLimit; }
    double getScrollPercent() const { return scrollPercent; }
    double getMessageItemsRange() const { return messageItemsRange; }
    const std::shared_ptr<MessagesMenuObjects>& getMessageItems() const { return m_items; }

private:
    void onAdded();
    void onRemoved();
    void initScrollBar();
    void scroller_onMouseDown(platform::Event& e);
    void stage_onMouseMove(platform::Event& e);
    void stage_onMouseUp();
    void closeMessages();
    // The pointer's y in the screen's own space.
    double pointerY(platform::Event& e) const;
    void showScrollerFrame(int frame);

    std::shared_ptr<MessagesMenuObjects> m_items;
    std::shared_ptr<platform::DisplayObject> m_window;
    std::shared_ptr<platform::DisplayObject> m_track;
    std::shared_ptr<platform::DisplayObject> m_scroller;
    double topLimit { 0 };
    double scrollRange { 0 };
    double bottomLimit { 0 };
    double scrollPercent { 0 };
    double messageItemsRange { 0 };
    double yOffset { 0 };
    bool m_pressed { false };
    bool m_outside { true };
    std::vector<platform::Subscription> m_open;
    std::vector<platform::Subscription> m_drag;
    platform::Subscription m_added;
    platform::Subscription m_removed;
    // A messages request that fails says so; the inbox stays open, without rows.
    FailureNotice m_failure { "The inbox" };
};

}
