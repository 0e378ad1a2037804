/*
 * Passes TurningClip the symbol, the property to turn and the seconds.
 */
#include "table/flash.h"

namespace pelorax {

flash::flash()
    : TurningClip("flash", "", "rotation", 3.5)
{
}

}
