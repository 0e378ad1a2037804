#include "localserver/world/WorldState.h"

#include <algorithm>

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

void WorldState::answerBuddyRequests()
{
    auto due = std::stable_partition(buddyAnswers.begin(), buddyAnswers.end(), [&](const BuddyAnswer& a) { return a.dueMillis > now(); });
    for (auto it = due; it != buddyAnswers.end(); ++it) {
        auto* asker = findPlayer(it->askerId);
        auto* bot = findPlayer(it->botId);
        if (!asker || !bot)
            continue;
        if (bot->acceptsBuddies) {
            for (auto [a, b] : { std::pair { asker, bot }, std::pair { bot, asker } })
                if (std::find(a->buddies.begin(), a->buddies.end(), b->profile.playerId) == a->buddies.end())
                    a->buddies.push_back(b->profile.playerId);
        }
        notify(*asker, bot->acceptsBuddies ? 11 : 12, { { "buddyId", bot->profile.playerId } });
    }
    buddyAnswers.erase(due, buddyAnswers.end());
}

void WorldState::standUp(PlayerRecord& player)
{
    if (!player.seatedTableId.empty()) {
        if (player.tableId == player.seatedTableId)
            player.tableId.clear();
        if (player.privateTableId == player.seatedTableId)
            player.privateTableId.clear();
    }
    player.seatedTableId.clear();
    player.seatNumber = 0;
    player.atTable = 0;
}

}
