#pragma once
#include <string>

namespace pelorax {

class LeaderBoard;

// What the lobby's pages ask of the home screen that holds them, which the home screen
// implements: the pages lie in folders below it and never include it. A page reaches it
// through current() or, when the home screen is its holder, by casting its parent.
class LobbyHome {
public:
    virtual ~LobbyHome() = default;

    // The lobby that is up (the shell's scene), or nothing.
    static LobbyHome* current();

    // Opens the mini profile card of a player inside the lobby, closing any open one.
    virtual void addMiniProfile(const std::string& playerId) = 0;
    virtual void closeMiniProf() = 0;
    // Shows the lobby again and takes the open leaderboards off the stage, if any.
    virtual void removeLeaderboard() = 0;
    virtual LeaderBoard* getLeaderboard() const = 0;
    virtual void closeTablesPage() = 0;
};

}
