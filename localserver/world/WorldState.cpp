#include "localserver/world/WorldState.h"

namespace localserver {

WorldState::PlayerRecord* WorldState::findPlayer(const std::string& playerId)
{
    auto it = players.find(playerId);
    return it == players.end() ? nullptr : &it->second;
}

WorldState::PlayerRecord* WorldState::findPlayerByFacebookId(const std::string& facebookId)
{
    for (auto& [id, p] : players)
        if (p.profile.facebookId == facebookId)
            return &p;
    return nullptr;
}

WorldState::TableRecord* WorldState::findTable(const std::string& tableId)
{
    auto it = tables.find(tableId);
    return it == tables.end() ? nullptr : &it->second;
}

WorldState::PlayerRecord* WorldState::playerOfSession(const std::string& authToken)
{
    if (authToken.empty())
        return nullptr;
    auto it = sessions.find(authToken);
    return it == sessions.end() ? nullptr : findPlayer(it->second);
}

void WorldState::endSessions(const std::string& playerId)
{
    for (auto it = sessions.begin(); it != sessions.end();)
        it = it->second == playerId ? sessions.erase(it) : std::next(it);
}

void WorldState::notify(PlayerRecord& player, int type, nlohmann::json message)
{
    player.notifications.push_back({ nextNotificationId++, type, std::move(message) });
}

bool WorldState::online(const PlayerRecord& player) const
{
    if (player.alwaysOnline)
        return true;
    for (auto& [token, id] : sessions)
        if (id == player.profile.playerId)
            return true;
    return false;
}

}
