#pragma once
#include "core/ui/OnOff.h"

namespace pelorax {

// A tick box: the on/off switch's frames and button-style events without a callback. It
// starts off, hears the button events while it is on the stage, and a click moves it
// straight to the other state.
class TickBox : public OnOff {
public:
    TickBox();

    // Sets the state without changing the frame.
    void setIsOn(bool on) { m_state = on; }
    bool getIsOn() const { return m_state; }

protected:
    void onClick() override;
};

}
