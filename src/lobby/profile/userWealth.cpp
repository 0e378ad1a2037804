/*
 * Shows one player's wealth items as a grid placed under the close button. The grid is built in
 * the constructor; closing asks the opening profile to take over again, and the page detaches
 * itself only when returnTo answers false.
 */
#include "lobby/profile/userWealth.h"

#include "core/Game.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "lobby/profile/BottomGrid.h"

namespace pelorax {

userWealth::userWealth(std::string playerId, std::weak_ptr<ProfileScreen> opener)
    : LobbyPage("userWealth", "closeBtn")
    , m_playerId(std::move(playerId))
    , m_opener(std::move(opener))
{
    if (auto* game = Game::getInstance()) {
        auto& store = game->getPlayerStore();
        m_player = store.getPlayerById(m_playerId);
        m_localPlayer = store.getLocalPlayer();
    }
    showWealth(m_playerId);
}

userWealth::~userWealth() = default;

void userWealth::showWealth(const std::string& playerId)
{
    m_grid = std::make_shared<BottomGrid>(playerId, 0);
    addChild(m_grid);
    // The close button lies above the grid.
    if (auto close = getChildByName("closeBtn"))
        swapChildren(m_grid.get(), close.get());
}

void userWealth::closeThis()
{
    // Returning to the opener may release the slot that holds this page, so a reference is kept
    // until the method ends.
    auto keep = self();
    if (!ProfileScreen::returnTo(m_opener))
        detach(*this);
}

}
