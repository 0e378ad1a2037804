#include "lobby/userProfile.h"

#include "app/Pelorax.h"

namespace pelorax {

userProfile::userProfile(std::string playerId)
    : LobbyPage("userProfile", "closeProf")
    , m_playerId(std::move(playerId))
{
}

void userProfile::onClose()
{
    auto* doc = Pelorax::getInstance();
    if (doc) {
        if (doc->getGameUI())
            doc->setGameScreenVisible(true);
        else
            doc->setHomeScreenVisible(true);
    }
    detach(*this);
    if (doc)
        doc->forgetProfile(*this);
}

}
