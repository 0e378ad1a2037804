/*
 * Routes server replies to player objects. The constructor installs three hooks on the server link
 * and subscribes to its events; a reply then goes either to m_localPlayer or to the player that
 * named() finds through getPlayerById(), which may create, cache and request a missing one.
 * Handlers read m_localPlayer when the event arrives, so setLocalPlayer redirects them without a
 * new subscription.
 */
#include "core/model/PlayerStore.h"

#include "core/debug/Utils.h"
#include "core/events/GameEvent.h"
#include "core/events/HouseEvent.h"
#include "core/model/PlayerObject.h"
#include "core/server/ReplyFields.h"
#include "core/server/ReplyLimits.h"
#include "core/server/Server.h"
#include "platform/log/Log.h"

namespace pelorax {

using R = ReplyFields;

PlayerStore::PlayerStore(Server& server)
    : m_server(server)
    , m_localPlayer(std::make_shared<PlayerObject>())
{
    auto& hooks = m_server.hooks();
    hooks.setLocalPlayerId = [this](const std::string& id) { m_localPlayer->setId(id); };
    hooks.setLocalPlayerChips = [this](const ChipAmount& chips) { m_localPlayer->setBigChips(chips); };
    hooks.localPlayerCountry = [this] { return m_localPlayer->getCountry(); };

    auto onGame = [this](std::string_view type, auto handler) {
        m_subscriptions.push_back(
            m_server.on<GameEvent>(type, [handler](GameEvent& e) { handler(e.data); }));
    };
    // Binds a PlayerObject method but not the object: m_localPlayer is looked up per event, so a
    // replaced local player gets the later replies.
    auto local = [this](void (PlayerObject::*method)(const nlohmann::json&)) {
        return [this, method](const nlohmann::json& data) { ((*m_localPlayer).*method)(data); };
    };
    onGame(GameEvent::LOGIN_SUCCESS, [this](const nlohmann::json&) { onLoginSuccess(); });
    onGame(GameEvent::RECEIVE_PLAYER, [this](const nlohmann::json& data) { onReceivePlayer(data); });
    onGame(GameEvent::RECEIVE_BUDDIES, local(&PlayerObject::onReceiveBuddies));
    onGame(GameEvent::RECEIVE_ONLINEBUDDIES, local(&PlayerObject::onReceiveOnlineBuddies));
    onGame(GameEvent::RECEIVE_FRIENDS, local(&PlayerObject::onReceiveFriends));
    onGame(GameEvent::RECEIVE_ONLINEFRIENDS, local(&PlayerObject::onReceiveOnlineFriends));
    onGame(GameEvent::RECEIVE_ACHIEVEMENTS, [this](const nlohmann::json& data) {
        if (auto player = named(data, "achievements"))
            player->onReceiveAchievements(data);
    });
    onGame(GameEvent::RECEIVE_MESSAGES, [this](const nlohmann::json& data) {
        if (auto player = named(data, "messages"))
            player->onReceiveMessages(data);
    });
    onGame(GameEvent::RECEIVE_PLAYERPURCHASE, local(&PlayerObject::onReceivePlayerPurchase));
    m_subscriptions.push_back(m_server.on<HouseEvent>(HouseEvent::TABLE_STANDUP,
        [this](HouseEvent& e) { onTableStandUp(e.data); }));
}

PlayerStore::~PlayerStore()
{
    // The hooks live in the server and capture this store, so they are emptied before the store
    // goes; otherwise the server could call into a destroyed object.
    auto& hooks = m_server.hooks();
    hooks.setLocalPlayerId = nullptr;
    hooks.setLocalPlayerChips = nullptr;
    hooks.localPlayerCountry = nullptr;
}

void PlayerStore::setLocalPlayer(std::shared_ptr<PlayerObject> player)
{
    // Null is ignored, which keeps m_localPlayer non-null; the hooks and handlers dereference it
    // without a check.
    if (player)
        m_localPlayer = std::move(player);
}

std::shared_ptr<PlayerObject> PlayerStore::getPlayerById(std::string_view id, bool create)
{
    if (id.empty())
        return nullptr;
    // Tested before the cache, so the local player's id yields the local object even if the map
    // holds an entry for the same id.
    if (id == m_localPlayer->getId())
        return m_localPlayer;
    if (auto it = m_players.find(id); it != m_players.end())
        return it->second;
    if (!create)
        return nullptr;
    // A new player is kept for the run and its profile asked for by its id: an id longer
    // than any real one names nobody.
    if (!ReplyLimits::isId(id)) {
        auto line = "PlayerStore: refused a player id of " + std::to_string(id.size()) + " bytes";
        platform::Log::warning(line);
        Utils::debugWarn(line);
        return nullptr;
    }
    auto player = std::make_shared<PlayerObject>();
    player->setId(std::string(id));
    // Cached before its profile is requested, so that a reply naming this id finds this object
    // instead of creating a second one.
    m_players.emplace(std::string(id), player);
    player->updateMini();
    return player;
}

std::shared_ptr<PlayerObject> PlayerStore::named(const nlohmann::json& reply, std::string_view what)
{
    auto id = R::text(R::field(reply, "playerId"));
    auto player = getPlayerById(id);
    if (!player) {
        auto line = "PlayerStore: dropped a " + std::string(what) + " reply that names no player";
        platform::Log::warning(line);
        Utils::debugWarn(line);
    }
    return player;
}

void PlayerStore::onLoginSuccess()
{
    // A new session awaits no profile asked for before it.
    for (auto& [id, player] : m_players)
        player->reopenUpdate();
}

void PlayerStore::onReceivePlayer(const nlohmann::json& reply)
{
    if (auto player = named(reply, "profile"))
        player->onReceivePlayer(reply);
}

void PlayerStore::onTableStandUp(const nlohmann::json& message)
{
    // Looks up without creating: a stranger standing up must not add a cache entry or trigger a
    // profile request. Just the local player's own stand-up refreshes a profile.
    auto player = getPlayerById(R::text(R::field(message, "playerId")), false);
    if (player && player == m_localPlayer)
        player->update();
}

}
