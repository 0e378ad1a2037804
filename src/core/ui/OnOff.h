#pragma once
#include "platform/display/MovieClip.h"

#include <functional>
#include <string_view>
#include <vector>

namespace pelorax {

// An on/off switch: a clip with the frames "on", "off", "on_over" and "off_over", driven
// by the button-style events of SimpleMouseEventHandler. Pressing or dragging back over
// it shows the highlighted frame of the state it is about to take; hovering shows the
// highlighted frame of its present state. A click flips it and tells the callback.
class OnOff : public platform::MovieClip {
public:
    OnOff();
    ~OnOff() override;

    void setCallback(std::function<void(bool)> callback) { m_callback = std::move(callback); }
    // Sets the state, shows "on" or "off" when asked, and calls the callback with the
    // state, also when it does not change.
    void changeState(bool on, bool moveFrame = true);
    bool getState() const { return m_state; }

protected:
    // For switches built on another layout with another first state. A switch that
    // registers once hears the button-style events during its first stay on the stage
    // only; otherwise it registers on every stay.
    enum class Registration { Once, EveryStay };
    OnOff(std::string_view symbol, bool initialState, Registration registration);

    virtual void onClick();
    void showFrame(std::string_view label) { gotoAndStop(std::string(label)); }
    // The frame of the present state, highlighted or not, and of the other state.
    std::string_view stateFrame(bool highlighted) const;
    std::string_view otherFrame(bool highlighted) const;
    bool m_state;

private:
    void wireButtonEvents();

    std::function<void(bool)> m_callback;
    Registration m_registration;
    bool m_registeredOnce { false };
    std::vector<platform::Subscription> m_subscriptions;
};

}
