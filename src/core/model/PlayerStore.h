#pragma once
#include "platform/events/Subscription.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

class PlayerObject;
class Server;

// The one place where player profiles live: the local player, and every other player the
// client has looked up, by id, for the whole run. It hears the server link's replies
// before any screen (the registry builds it right after the link) and hands each to the
// player it concerns, so that player objects never listen to the link themselves.
class PlayerStore {
public:
    // Subscribes to the server link and gives it the local player's id, chips and country.
    explicit PlayerStore(Server& server);
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    const std::shared_ptr<PlayerObject>& getLocalPlayer() const { return m_localPlayer; }
    // Later replies for the local player go to this object.
    void setLocalPlayer(std::shared_ptr<PlayerObject> player);
    // The local player for its id; else the cached player; else, when creating, a new
    // player with that id, cached, whose profile is asked for at once. An empty id, or one
    // longer than ReplyLimits::kIdBytes, names nobody.
    std::shared_ptr<PlayerObject> getPlayerById(std::string_view id, bool create = true);

private:
    void onLoginSuccess();
    void onReceivePlayer(const nlohmann::json& reply);
    void onTableStandUp(const nlohmann::json& message);
    // The player a reply names by its `playerId`, created when new; nothing without one.
    std::shared_ptr<PlayerObject> named(const nlohmann::json& reply, std::string_view what);

    Server& m_server;
    std::shared_ptr<PlayerObject> m_localPlayer;
    std::map<std::string, std::shared_ptr<PlayerObject>, std::less<>> m_players;
    std::vector<platform::Subscription> m_subscriptions;
};

}
