/*
 * Binds the class to the layout symbol of its name.
 */
#include "table/adSeatAni.h"

namespace pelorax {

adSeatAni::adSeatAni()
    : MovieClip("adSeatAni")
{
}

}
