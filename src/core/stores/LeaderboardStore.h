#pragma once
#include "core/stores/LeaderboardRow.h"
#include "platform/events/EventDispatcher.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace pelorax {

class PlayerStore;
class Server;

// The friends, global and country leaderboards. The global one is asked for at every
// login, the other two after every update of the local profile. Each list is one object
// for the whole run, emptied and refilled by its reply, so a screen holding it sees the
// new rows. The local player's own rows carry the balance the client holds, which may be
// newer than the ranking's.
class LeaderboardStore : public platform::EventDispatcher {
public:
    LeaderboardStore(Server& server, PlayerStore& players);

    const std::vector<LeaderboardRow>& getFriendsLeaderboard() const { return m_friends; }
    const std::vector<LeaderboardRow>& getGlobalLeaderboard() const { return m_global; }
    const std::vector<LeaderboardRow>& getCountryLeaderboard() const { return m_country; }

private:
    void refill(std::vector<LeaderboardRow>& list, const nlohmann::json& rows, std::string_view type);
    void followLocalBalance();

    Server& m_server;
    PlayerStore& m_players;
    std::vector<LeaderboardRow> m_friends;
    std::vector<LeaderboardRow> m_global;
    std::vector<LeaderboardRow> m_country;
    std::vector<platform::Subscription> m_subscriptions;
};

}
