#pragma once
#include "lobby/LobbyPage.h"

namespace pelorax {

// The leaderboards page, opened by the lobby's Leaderboards button. Its close button has
// the lobby take it away and show itself again.
class LeaderBoard : public LobbyPage {
public:
    LeaderBoard();

protected:
    void onClose() override;
};

}
