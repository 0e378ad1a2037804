#pragma once
#include "platform/display/MovieClip.h"

#include <functional>
#include <string_view>
#include <vector>

namespace pelorax {

// A full-screen page that a lobby button puts on the stage over the hidden lobby, closed
// by one button of its art. Closing shows the lobby again and takes the page away, unless
// the page closes its own way.
class LobbyPage : public platform::MovieClip {
public:
    ~LobbyPage() override;

    // Takes an object off its parent, if it has one.
    static void detach(platform::DisplayObject& object);
    // Neither the object nor anything inside it takes taps.
    static void passTaps(platform::DisplayObject* object);
    // Calls added or removed when the object itself (not a child) joins or leaves the
    // stage, for as long as the subscriptions live; either may be empty.
    [[nodiscard]] static std::vector<platform::Subscription> followStage(platform::DisplayObject& object,
        std::function<void()> added, std::function<void()> removed);
    // The same, keeping the subscriptions in `into`.
    static void followStage(platform::DisplayObject& object, std::vector<platform::Subscription>& into,
        std::function<void()> added, std::function<void()> removed);

protected:
    explicit LobbyPage(std::string_view symbol, std::string_view closeButton = "closeBtn");
    virtual void onClose();

private:
    std::vector<platform::Subscription> m_close;
};

}
