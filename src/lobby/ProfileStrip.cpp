/*
 * Casts the shell's user area to this interface; no shell gives null.
 */
#include "lobby/ProfileStrip.h"

#include "core/Scenes.h"
#include "platform/display/DisplayObject.h"

namespace pelorax {

ProfileStrip* ProfileStrip::current()
{
    auto* scenes = Scenes::current();
    return scenes ? dynamic_cast<ProfileStrip*>(scenes->getUserArea()) : nullptr;
}

}
