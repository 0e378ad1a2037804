/*
 * Leaves the motion to TurningClip, which repeats a linear 0 to 360 turn.
 */
#include "table/Spinner.h"

namespace pelorax {

Spinner::Spinner()
    : TurningClip("Spinner", "", "rotation", 3.5)
{
}

}
