/*
 * Keeps three ranking lists in step with server replies and with the local player's balance.
 * Server and player events drive it: some send requests, replies go through refill(), and balance
 * changes go through followLocalBalance(). Failed requests are remembered by reply type in
 * m_failed until a reply of that type arrives.
 */
#include "core/stores/LeaderboardStore.h"

#include "core/events/GameEvent.h"
#include "core/events/LeaderboardEvent.h"
#include "core/events/ProfileEvent.h"
#include "core/events/RequestFailedEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/ReplyFields.h"
#include "core/server/ReplyLimits.h"
#include "core/server/Server.h"
#include "core/stores/ReplyNumbers.h"

namespace pelorax {

using R = ReplyFields;

LeaderboardStore::LeaderboardStore(Server& server, PlayerStore& players)
    : m_server(server)
    , m_players(players)
{
    m_subscriptions.push_back(m_server.addEventListener(GameEvent::LOGIN_SUCCESS,
        [this](platform::Event&) { m_server.updateGlobalLeaderboard(); }));
    // The local player must already exist here, since the listeners are attached to it directly.
    m_subscriptions.push_back(players.getLocalPlayer()->addEventListener(ProfileEvent::PROFILE_UPDATED,
        [this](platform::Event&) {
            followLocalBalance();
            m_server.updateFriendsLeaderboard();
            m_server.updateCountryLeaderboard();
        }));
    m_subscriptions.push_back(players.getLocalPlayer()->addEventListener(ProfileEvent::CHIPS_UPDATED,
        [this](platform::Event&) { followLocalBalance(); }));
    auto onRows = [this](std::string_view replyType, std::vector<LeaderboardRow>& list, std::string_view type) {
        // The handler outlives this call, so `list` must be one of the store's own vectors, and
        // both string views must point to text that lasts as long as the subscription.
        m_subscriptions.push_back(m_server.on<GameEvent>(replyType, [this, &list, type, replyType](GameEvent& e) {
            // The failure mark goes first, so a listener of the update event fired by refill()
            // already sees lastFailed() as false.
            m_failed.erase(std::string(replyType));
            refill(list, e.data, type);
        }));
    };
    m_subscriptions.push_back(m_server.onRequestFailed(
        { GameEvent::RECEIVE_LEADERBOARD_GLOBAL, GameEvent::RECEIVE_LEADERBOARD_FRIENDS, GameEvent::RECEIVE_LEADERBOARD_COUNTRY },
        [this](RequestFailedEvent& e) { m_failed.insert(e.request); }));
    onRows(GameEvent::RECEIVE_LEADERBOARD_GLOBAL, m_global, LeaderboardEvent::GLOBAL_UPDATED);
    onRows(GameEvent::RECEIVE_LEADERBOARD_FRIENDS, m_friends, LeaderboardEvent::FRIENDS_UPDATED);
    onRows(GameEvent::RECEIVE_LEADERBOARD_COUNTRY, m_country, LeaderboardEvent::COUNTRY_UPDATED);
}

void LeaderboardStore::refill(std::vector<LeaderboardRow>& list, const nlohmann::json& rows, std::string_view type)
{
    list.clear();
    ReplyLimits::eachEntry(rows, ReplyLimits::kPagedEntries, "id", "leaderboard rows", [&list](const nlohmann::json& entry, std::string id) {
        LeaderboardRow row;
        row.id = std::move(id);
        row.fbId = R::text(R::field(entry, "fbId"));
        // An fbId that fails the id check is blanked, but the row itself stays in the list.
        if (!ReplyLimits::isId(row.fbId))
            row.fbId.clear();
        row.chips = chipAmountFromJson(R::field(entry, "chips")).value_or(ChipAmount(0));
        row.name = ReplyLimits::text(R::field(entry, "name"));
        row.rank = ReplyLimits::text(R::field(entry, "rank"));
        if (const auto& country = R::field(entry, "country"); !country.is_null())
            row.country = ReplyNumbers::toInt(country);
        list.push_back(std::move(row));
    });
    // Runs before the event so that listeners never see the ranking's older balance. If the reply
    // says 500 and the client holds 800, the row shows 800 but keeps its place and its rank text.
    followLocalBalance();
    dispatchEvent(LeaderboardEvent(type));
}

void LeaderboardStore::followLocalBalance()
{
    auto local = m_players.getLocalPlayer();
    // Without a local id there is no row to match, and an empty one must not be compared with the
    // rows' ids.
    if (!local || local->getId().empty())
        return;
    for (auto* list : { &m_friends, &m_global, &m_country })
        for (auto& row : *list)
            if (row.id == local->getId())
                row.chips = local->getBigChips();
}

}
