/*
 * Lets the lobby drop this page if it holds it, then runs the common close.
 */
#include "lobby/LeaderBoard.h"

#include "lobby/HomeScreen.h"

namespace pelorax {

LeaderBoard::LeaderBoard()
    : LobbyPage("LeaderBoard")
{
}

void LeaderBoard::onClose()
{
    auto* lobby = HomeScreen::current();
    if (lobby && lobby->getLeaderboard() == this)
        lobby->removeLeaderboard();
    LobbyPage::onClose();
}

}
