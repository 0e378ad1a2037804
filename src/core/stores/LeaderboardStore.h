#pragma once
#include "core/stores/LeaderboardRow.h"
#include "platform/events/EventDispatcher.h"

#include <nlohmann/json_fwd.hpp>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

class PlayerStore;
class Server;

// The friends, global and country leaderboards. The global one is asked for at every
// login, the other two after every update of the local profile. Each list is one object
// for the whole run, emptied and refilled by its reply, so a screen holding it sees the
// new rows. The local player's own rows carry the balance the client holds, which may be
// newer than the ranking's. A list whose last request failed keeps its rows and says so
// (lastFailed).
class LeaderboardStore : public platform::EventDispatcher {
public:
    LeaderboardStore(Server& server, PlayerStore& players);

    const std::vector<LeaderboardRow>& getFriendsLeaderboard() const { return m_friends; }
    const std::vector<LeaderboardRow>& getGlobalLeaderboard() const { return m_global; }
    const std::vector<LeaderboardRow>& getCountryLeaderboard() const { return m_country; }
    // Whether the last request for the list whose reply fires `replyType` (one of the
    // RECEIVE_LEADERBOARD_ types of GameEvent) failed.
    bool lastFailed(std::string_view replyType) const { return m_failed.count(std::string(replyType)) > 0; }

private:
    void refill(std::vector<LeaderboardRow>& list, const nlohmann::json& rows, std::string_view type);
    void followLocalBalance();

    Server& m_server;
    PlayerStore& m_players;
    std::vector<LeaderboardRow> m_friends;
    std::vector<LeaderboardRow> m_global;
    std::vector<LeaderboardRow> m_country;
    std::set<std::string, std::less<>> m_failed;
    std::vector<platform::Subscription> m_subscriptions;
};

}
