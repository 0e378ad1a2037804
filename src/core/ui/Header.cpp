/*
 * Holds the clip still and switches off the counter's children as well, which take the pointer
 * separately.
 */
#include "core/ui/Header.h"

namespace pelorax {

Header::Header()
    : MovieClip("Header")
{
    stop();
    if (auto likes = getChildByName("fbLikes")) {
        likes->setVisible(false);
        likes->setMouseEnabled(false);
        if (auto* c = likes->asContainer())
            c->setMouseChildren(false);
    }
}

}
