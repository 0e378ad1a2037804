#pragma once
#include "lobby/LobbyPage.h"

#include <string>

namespace pelorax {

// The full profile of one player, on the top level of the display tree. Closing it
// shows the table screen again when one is up, else the lobby, and has the owner that
// held it (the player strip or the table screen) forget it.
class userProfile : public LobbyPage {
public:
    explicit userProfile(std::string playerId);

    const std::string& getPlayerId() const { return m_playerId; }

protected:
    void onClose() override;

private:
    std::string m_playerId;
};

}
