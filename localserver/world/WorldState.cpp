/*
 * Looks up and changes the shared world state: players, tables, sessions, issued Graph tokens and
 * delayed buddy answers. The finders return pointers into the maps, or null when there is no
 * entry, and callers edit records through them. Nothing here locks or runs on a timer, so buddy
 * answers wait in their queue until answerBuddyRequests is called, and it needs the now hook set.
 */
#include "localserver/world/WorldState.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>

namespace localserver {

namespace {

constexpr std::size_t kMostFacebookTokens = 500;

}

std::string WorldState::tokenDigest(const std::string& token)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        // Two digits and the terminator fill the buffer; the zero padding keeps byte 10 as "0a",
        // so a digest is always 64 characters.
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

WorldState::FacebookToken* WorldState::facebookToken(const std::string& token)
{
    auto key = token.empty() ? std::string() : tokenDigest(token);
    auto it = key.empty() ? facebookTokens.end() : facebookTokens.find(key);
    // The pointer lasts only until its entry is erased, which a later issueFacebookToken may do.
    return it == facebookTokens.end() ? nullptr : &it->second;
}

void WorldState::issueFacebookToken(const std::string& token, FacebookToken record)
{
    auto key = tokenDigest(token);
    if (key.empty())
        return;
    facebookTokens[key] = std::move(record);
    // Reissuing a known token replaces its record without growing the map. A 501st token pushes
    // out the one with the smallest issuedMillis, which can be the new one if its time is the
    // oldest.
    while (facebookTokens.size() > kMostFacebookTokens)
        facebookTokens.erase(std::min_element(facebookTokens.begin(), facebookTokens.end(),
            [](auto& a, auto& b) { return a.second.issuedMillis < b.second.issuedMillis; }));
    if (onFacebookTokensChanged)
        onFacebookTokensChanged();
}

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
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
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
    // Pending answers move to the front and due ones to the back, each group in its old order. At
    // now 5000, due times 4000, 9000, 5000 become 9000 | 4000, 5000.
    auto due = std::stable_partition(buddyAnswers.begin(), buddyAnswers.end(), [&](const BuddyAnswer& a) { return a.dueMillis > now(); });
    for (auto it = due; it != buddyAnswers.end(); ++it) {
        auto* asker = findPlayer(it->askerId);
        auto* bot = findPlayer(it->botId);
        // If either player is gone, the answer is dropped below without a notification.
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
    // The stack is zeroed, not credited to the profile, so a caller that needs the amount must
    // read it first.
    player.atTable = 0;
}

}
