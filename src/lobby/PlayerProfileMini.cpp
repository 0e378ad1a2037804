/*
 * Holds a player id and an in-game flag for its readers, and on a closeBtn click decides who takes
 * the card away.
 */
#include "lobby/PlayerProfileMini.h"

#include "lobby/HomeScreen.h"
#include "lobby/LobbyPage.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

PlayerProfileMini::PlayerProfileMini(std::string playerId, bool inGame)
    : MovieClip("PlayerProfileMini")
    , m_playerId(std::move(playerId))
    , m_inGame(inGame)
{
    stop();
    if (auto close = getChildByName("closeBtn"))
        m_subscriptions.push_back(close->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onClose(); }));
}

PlayerProfileMini::~PlayerProfileMini() = default;

void PlayerProfileMini::onClose()
{
    // A holder of another type, or no parent at all, makes the cast null; detach() then copes with
    // either.
    if (auto* lobby = dynamic_cast<HomeScreen*>(parent()))
        lobby->closeMiniProf();
    else
        LobbyPage::detach(*this);
}

}
