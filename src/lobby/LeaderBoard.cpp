#include "lobby/LeaderBoard.h"

#include "app/Pelorax.h"
#include "lobby/HomeScreen.h"

namespace pelorax {

LeaderBoard::LeaderBoard()
    : LobbyPage("LeaderBoard")
{
}

void LeaderBoard::onClose()
{
    auto* doc = Pelorax::getInstance();
    auto* lobby = doc ? doc->getHomeScreen() : nullptr;
    if (lobby && lobby->getLeaderboard() == this)
        lobby->removeLeaderboard();
    LobbyPage::onClose();
}

}
