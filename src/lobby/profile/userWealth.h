#pragma once
#include "core/ProfileScreen.h"
#include "lobby/widgets/LobbyPage.h"

#include <memory>
#include <string>

namespace pelorax {

class BottomGrid;
class PlayerObject;

// The wealth items of one player, full screen: the page of ten item tiles under a close
// button. Closing returns to the profile that opened it, or, opened by none, takes the
// screen away.
class userWealth : public LobbyPage {
public:
    explicit userWealth(std::string playerId, std::weak_ptr<ProfileScreen> opener = {});
    ~userWealth() override;

    // Builds the first page of the player's items.
    void showWealth(const std::string& playerId);
    void closeThis();

    const std::string& getPlayerId() const { return m_playerId; }
    const std::shared_ptr<BottomGrid>& grid() const { return m_grid; }

protected:
    void onClose() override { closeThis(); }

private:
    std::string m_playerId;
    std::weak_ptr<ProfileScreen> m_opener;
    std::shared_ptr<PlayerObject> m_player;
    std::shared_ptr<PlayerObject> m_localPlayer;
    std::shared_ptr<BottomGrid> m_grid;
};

}
