#pragma once
#include "platform/display/DisplayObject.h"
#include "platform/events/Subscription.h"

#include <map>
#include <memory>
#include <vector>

namespace pelorax {

// Turns a clip's raw pointer events into the button-style events of SimpleMouseEvent,
// dispatched on the clip itself: pressed, released inside or outside, hovered, and
// dragged over or out while the button is held. One handler per registered clip, kept in
// a class-wide table that does not keep its clips alive.
class SimpleMouseEventHandler {
public:
    // Creates the clip's handler (a clip already registered keeps its first one). A clip
    // with frames gets the hand pointer.
    static void registerClip(const std::shared_ptr<platform::DisplayObject>& clip, bool trackAsMenu = false);
    // Drops the clip's handler; a clip that is not registered is left alone.
    static void unregisterClip(const platform::DisplayObject* clip);
    static bool isRegistered(const platform::DisplayObject* clip);

    SimpleMouseEventHandler(const std::shared_ptr<platform::DisplayObject>& clip, bool trackAsMenu);
    SimpleMouseEventHandler(const SimpleMouseEventHandler&) = delete;
    SimpleMouseEventHandler& operator=(const SimpleMouseEventHandler&) = delete;

private:
    struct Entry {
        std::weak_ptr<platform::DisplayObject> clip;
        std::unique_ptr<SimpleMouseEventHandler> handler;
    };
    static std::map<const platform::DisplayObject*, Entry>& table();
    static void dropExpired();

    void onPointerOver();
    void onPointerOut();
    void onPointerDown();
    void onPointerUpOnClip();
    void onPointerUpOnStage();
    bool clipHasFocus(const platform::DisplayObject& clip) const;
    void send(std::string_view type);

    std::weak_ptr<platform::DisplayObject> m_clip;
    bool m_trackAsMenu;
    bool m_held { false };
    std::vector<platform::Subscription> m_subscriptions;
    platform::Subscription m_stageUp;
};

}
