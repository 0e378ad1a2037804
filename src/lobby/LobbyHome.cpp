/*
 * Casts the shell's home screen to this interface; another kind of scene gives null.
 */
#include "lobby/LobbyHome.h"

#include "core/Scenes.h"
#include "platform/display/DisplayObject.h"

namespace pelorax {

LobbyHome* LobbyHome::current()
{
    auto* scenes = Scenes::current();
    return scenes ? dynamic_cast<LobbyHome*>(scenes->getHomeScreen()) : nullptr;
}

}
