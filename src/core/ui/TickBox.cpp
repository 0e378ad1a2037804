/*
 * Shows a frame at construction and again after each click flips the state.
 */
#include "core/ui/TickBox.h"

namespace pelorax {

TickBox::TickBox()
    : OnOff("TickBox", false, Registration::EveryStay)
{
    showFrame(stateFrame(false));
}

void TickBox::onClick()
{
    m_state = !m_state;
    showFrame(stateFrame(false));
}

}
