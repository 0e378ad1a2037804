/*
 * Keeps the player id for a profile page and, on close, brings back the screen beneath before the
 * page goes.
 */
#include "lobby/userProfile.h"

#include "core/Scenes.h"

namespace pelorax {

userProfile::userProfile(std::string playerId)
    : LobbyPage("userProfile", "closeProf")
    , m_playerId(std::move(playerId))
{
}

void userProfile::onClose()
{
    auto* scenes = Scenes::current();
    if (scenes) {
        if (scenes->getGameUI())
            scenes->setGameScreenVisible(true);
        else
            scenes->setHomeScreenVisible(true);
    }
    detach(*this);
    // This comes last because the owner may release the final reference to this page, after which
    // no member may be used.
    if (scenes)
        scenes->forgetProfile(*this);
}

}
