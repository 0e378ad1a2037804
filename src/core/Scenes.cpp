/*
 * Looks the shell up through the registry on every call, keeping no pointer.
 */
#include "core/Scenes.h"

#include "core/Game.h"

namespace pelorax {

Scenes* Scenes::current()
{
    auto* game = Game::getInstance();
    return game ? game->getScenes() : nullptr;
}

}
