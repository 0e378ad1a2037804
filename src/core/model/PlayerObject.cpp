#include "core/model/PlayerObject.h"

#include "core/Game.h"
#include "core/debug/CountryNames.h"
#include "core/debug/Utils.h"
#include "core/events/ProfileEvent.h"
#include "core/model/Table.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "core/stores/ReplyNumbers.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace pelorax {

using R = ReplyFields;

namespace {

constexpr std::array<std::string_view, 10> kStatusLevels { "1. Novice", "2. Fish", "3. Multi Billionaire",
    "4. Big Dog", "5. Pro", "6. Magician", "7. Royal", "8. Shark", "9. Top Dog", "10. Pelorax Elite" };

int intField(const nlohmann::json& reply, std::string_view key) { return ReplyNumbers::toInt(R::field(reply, key)); }

// The ids of a reply's list that read as whole numbers, in order.
std::vector<int> intList(const nlohmann::json& list)
{
    std::vector<int> out;
    if (!list.is_array())
        return out;
    for (const auto& v : list)
        if (auto n = ReplyNumbers::whole(v); n && *n >= INT32_MIN && *n <= INT32_MAX)
            out.push_back(static_cast<int>(*n));
    return out;
}

// Player ids in their text form, so that 12 and "12" are the same id.
std::vector<std::string> idList(const nlohmann::json& list)
{
    std::vector<std::string> out;
    if (!list.is_array())
        return out;
    for (const auto& v : list)
        if (auto id = R::text(v); !id.empty())
            out.push_back(std::move(id));
    return out;
}

// An optional sign and digits only: the form the server writes chip balances in.
bool isIntegerText(std::string_view text)
{
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}

PlayerObject::PlayerObject() = default;

PlayerObject::~PlayerObject() = default;

std::string_view PlayerObject::statusLevelName(int level)
{
    if (level < 1 || level > static_cast<int>(kStatusLevels.size()))
        return "Unknown";
    return kStatusLevels[static_cast<std::size_t>(level - 1)];
}

Server* PlayerObject::server()
{
    auto* game = Game::getInstance();
    return game ? &game->getServer() : nullptr;
}

void PlayerObject::fire(std::string_view type, nlohmann::json data)
{
    dispatchEvent(ProfileEvent(type, this, std::move(data)));
}

void PlayerObject::setBigChips(ChipAmount chips)
{
    m_balance = std::move(chips);
    fire(ProfileEvent::CHIPS_UPDATED);
}

void PlayerObject::addBigChips(const ChipAmount& chips)
{
    m_balance += chips;
    fire(ProfileEvent::CHIPS_UPDATED);
}

const FriendEntry* PlayerObject::getFriend(std::string_view id) const
{
    for (const auto& entry : m_friends)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

bool PlayerObject::isPurchased(int itemId) const
{
    return std::find(m_storeItems.begin(), m_storeItems.end(), itemId) != m_storeItems.end();
}

// ---- Requests ------------------------------------------------------------------------------

void PlayerObject::update()
{
    if (!m_updatePending)
        requestProfile();
}

void PlayerObject::updateMini()
{
    if (!m_updatePending)
        requestProfile();
}

void PlayerObject::requestProfile()
{
    m_updatePending = true;
    auto* s = server();
    if (!s)
        return;
    // A request the link would drop unsent is never answered: the gate stays open. (A
    // player without an id yet, the local one before login, waits for the login reply.)
    if (!m_id.empty() && !s->isLoggedIn()) {
        m_updatePending = false;
        return;
    }
    s->updatePlayer(m_id, m_alive.guard([this] { m_updatePending = false; }));
}

void PlayerObject::reopenUpdate() { m_updatePending = false; }

void PlayerObject::updateAchievements()
{
    if (auto* s = server())
        s->updateAchievements(m_id);
}

void PlayerObject::setImage(const std::string& name)
{
    if (auto* s = server())
        s->setPlayerImage(m_id, name);
    m_image = name;
    fire(ProfileEvent::PROFILE_UPDATED);
}

void PlayerObject::purchase(int itemId)
{
    if (auto* s = server())
        s->purchaseStoreItem(m_id, itemId);
}

// ---- Replies -------------------------------------------------------------------------------

void PlayerObject::applyChips(const nlohmann::json& chips)
{
    std::optional<ChipAmount> amount;
    if (chips.is_number())
        amount = chipAmountFromJson(chips);
    else if (chips.is_string() && isIntegerText(chips.get_ref<const std::string&>()))
        amount = parseChipAmount(chips.get_ref<const std::string&>());
    if (!amount) {
        auto line = "PlayerObject " + m_id + ": kept the balance; the profile's chips are not a whole amount: "
            + chips.dump();
        platform::Log::warning(line);
        Utils::debugWarn(line);
        return;
    }
    m_balance = std::move(*amount);
}

void PlayerObject::onReceivePlayer(const nlohmann::json& profile)
{
    m_updatePending = false;
    if (!R::has(profile, "chips"))
        m_balance = 0;
    else
        applyChips(R::field(profile, "chips"));
    m_playerName = R::text(R::field(profile, "playerName"));
    m_facebookId = R::text(R::field(profile, "facebookId"));
    m_publicTableId = R::text(R::field(profile, "tableId"));
    m_privateTableId = R::text(R::field(profile, "privateTableId"));
    m_image = R::text(R::field(profile, "image"));
    m_storeItems = intList(R::field(profile, "storeItems"));
    m_statusLevel = intField(profile, "statusLevel");
    const auto& rank = R::field(profile, "worldRank");
    m_worldRank = ReplyNumbers::real(rank).value_or(0);
    m_country = intField(profile, "country");
    m_achievements = intList(R::field(profile, "achievements"));
    m_dateJoined = R::text(R::field(profile, "joined"));
    m_countryStr = std::string(CountryNames::getCountryName(m_country));
    m_statusLevelStr = std::string(statusLevelName(m_statusLevel));

    if (!m_publicTableId.empty() && !(m_table && m_table->tableId == m_publicTableId)) {
        m_table = std::make_shared<Table>();
        m_table->initIncompleteTable(m_publicTableId, false);
        m_table->update();
    }
    fire(ProfileEvent::PROFILE_UPDATED);
}

void PlayerObject::onReceiveAchievements(const nlohmann::json& data)
{
    m_achievements = intList(R::field(data, "achievements"));
    fire(ProfileEvent::PROFILE_UPDATED);
}

void PlayerObject::onReceiveMessages(const nlohmann::json& reply)
{
    const auto& messages = R::field(reply, "messages");
    m_messages = messages.is_array() ? messages : nlohmann::json::array();
    fire(ProfileEvent::MESSAGES_UPDATED);
}

void PlayerObject::onReceiveBuddies(const nlohmann::json& reply)
{
    m_allBuddies = idList(R::field(reply, "buddies"));
    updateFriends();
}

void PlayerObject::onReceiveOnlineBuddies(const nlohmann::json& reply)
{
    m_onlineBuddies = idList(R::field(reply, "buddies"));
    updateFriends();
}

void PlayerObject::onReceiveFriends(const nlohmann::json& reply)
{
    m_allFriends = idList(R::field(reply, "friends"));
    updateFriends();
}

void PlayerObject::onReceiveOnlineFriends(const nlohmann::json& reply)
{
    m_onlineFriends = idList(R::field(reply, "friends"));
    updateFriends();
}

void PlayerObject::updateFriends()
{
    std::vector<FriendEntry> merged;
    if (!m_allBuddies)
        m_allBuddies.emplace();
    for (const auto& id : *m_allBuddies)
        merged.push_back({ id, true, false });
    if (m_allFriends)
        for (const auto& id : *m_allFriends)
            if (std::find(m_allBuddies->begin(), m_allBuddies->end(), id) == m_allBuddies->end())
                merged.push_back({ id, false, false });
    for (const auto* online : { &m_onlineBuddies, &m_onlineFriends })
        if (*online)
            for (const auto& id : **online)
                for (auto& entry : merged)
                    if (entry.id == id)
                        entry.online = true;
    std::stable_partition(merged.begin(), merged.end(), [](const FriendEntry& e) { return e.online; });
    m_friends = std::move(merged);
    fire(ProfileEvent::FRIENDS_UPDATED);
}

void PlayerObject::onReceivePlayerPurchase(const nlohmann::json& data)
{
    const auto& reply = R::field(data, "data");
    if (reply.is_null() || !R::succeeded(reply))
        return;
    auto item = ReplyNumbers::whole(R::field(data, "itemId"));
    if (!item || *item < INT32_MIN || *item > INT32_MAX)
        return;
    m_storeItems.push_back(static_cast<int>(*item));
    // The reply carries the balance the price left, which every place showing it follows.
    if (R::has(reply, "chips")) {
        if (auto chips = chipAmountFromJson(R::field(reply, "chips")))
            setBigChips(*chips);
    }
    fire(ProfileEvent::ITEM_PURCHASED, *item);
}

}
