#pragma once
#include "core/Game.h"
#include "core/sound/SoundManager.h"

namespace pelorax {

// The registry's sound manager, or nothing while no registry exists (a widget built on
// its own, in a tool or a test).
inline SoundManager* tableSound()
{
    auto* game = Game::getInstance();
    return game ? &game->getSoundManager() : nullptr;
}

}
