/*
 * Reads Game's instance anew on each call, so a registry created later is found, and passes its
 * absence on as null or seat 0.
 */
#include "table/TableLinks.h"

#include "core/Game.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"

namespace pelorax {

Server* tableServer()
{
    auto* game = Game::getInstance();
    return game ? &game->getServer() : nullptr;
}

std::shared_ptr<PlayerObject> localPlayer()
{
    auto* game = Game::getInstance();
    return game ? game->getPlayerStore().getLocalPlayer() : nullptr;
}

int localSeatNumber()
{
    auto player = localPlayer();
    return player ? player->getSeatNumber() : 0;
}

}
