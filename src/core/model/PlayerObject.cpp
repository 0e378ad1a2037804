/*
 * Keeps one player's profile, balance, purchases, messages and friends, and fires a ProfileEvent
 * when a part of them changes. Requests go out through the Server that Game holds; replies come in
 * through the onReceive methods, which check the data and store it before they fire, so listeners
 * see the new state. m_updatePending is the gate between the two: while a profile request is
 * awaited, no second one goes out. The four friend and buddy lists arrive separately and are each
 * kept, because a new one triggers a fresh merge of them all.
 */
#include "core/model/PlayerObject.h"

#include "core/Game.h"
#include "core/debug/CountryNames.h"
#include "core/debug/Utils.h"
#include "core/events/ProfileEvent.h"
#include "core/model/Table.h"
#include "core/server/ReplyFields.h"
#include "core/server/ReplyLimits.h"
#include "core/server/Server.h"
#include "core/stores/ReplyNumbers.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_set>

namespace pelorax {

using R = ReplyFields;

namespace {

// Level n sits at index n - 1: statusLevelName(1) gives "1. Novice", 10 gives the last name, and 0
// or 11 gives "Unknown".
constexpr std::array<std::string_view, 10> kStatusLevels { "1. Novice", "2. Fish", "3. Multi Billionaire",
    "4. Big Dog", "5. Pro", "6. Magician", "7. Royal", "8. Shark", "9. Top Dog", "10. Pelorax Elite" };

int intField(const nlohmann::json& reply, std::string_view key) { return ReplyNumbers::toInt(R::field(reply, key)); }

// The ids of a reply's list that read as whole numbers, in order.
std::vector<int> intList(const nlohmann::json& list)
{
    std::vector<int> out;
    if (!list.is_array())
        return out;
    // Numbers outside the int range are left out, since the cast would turn them into other ids.
    for (const auto& v : list)
        if (auto n = ReplyNumbers::whole(v); n && *n >= INT32_MIN && *n <= INT32_MAX)
            out.push_back(static_cast<int>(*n));
    return out;
}

// Player ids in their text form, so that 12 and "12" are the same id: the first
// ReplyLimits::kPagedEntries of the list, without those that cannot be ids.
std::vector<std::string> idList(const nlohmann::json& list, std::string_view what)
{
    std::vector<std::string> out;
    auto n = ReplyLimits::entries(list, ReplyLimits::kPagedEntries, what);
    std::size_t skipped = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& v = list[i];
        if (v.is_string() && v.get_ref<const std::string&>().size() > ReplyLimits::kIdBytes) {
            ++skipped;
            continue;
        }
        if (auto id = R::text(v); !id.empty())
            out.push_back(std::move(id));
    }
    ReplyLimits::logSkippedIds(skipped, what);
    return out;
}

// An optional sign and digits only: the form the server writes chip balances in.
bool isIntegerText(std::string_view text)
{
    // A lone "-", "+5" and "1e5" all fail here, though parseChipAmount would take the last two.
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

// Ids must match as text. The pointer leads into m_friends and is no longer valid after the next
// updateFriends(), so use it at once and don't store it.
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
    // While the gate is shut the call does nothing, as the awaited reply serves it too.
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
    // Shut before the send: if the callback ran inside updatePlayer, shutting the gate afterwards
    // would undo it.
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
    // The new image shows at once, without waiting for the server; the next profile reply
    // overwrites it.
    m_image = name;
    fire(ProfileEvent::PROFILE_UPDATED);
}

void PlayerObject::purchase(int itemId)
{
    // Only sends: the item and the new balance are stored when onReceivePlayerPurchase() gets the
    // answer.
    if (auto* s = server())
        s->purchaseStoreItem(m_id, itemId);
}

// ---- Replies -------------------------------------------------------------------------------

void PlayerObject::applyChips(const nlohmann::json& chips)
{
    // A JSON number may have a fraction, which is cut, so 12.7 gives 12. A text must be a plain
    // integer, so 1.5e21 is read as a number but refused as a text.
    std::optional<ChipAmount> amount;
    if (chips.is_number())
        amount = chipAmountFromJson(chips);
    else if (chips.is_string() && isIntegerText(chips.get_ref<const std::string&>()))
        amount = parseChipAmount(chips.get_ref<const std::string&>());
    if (!amount) {
        auto line = "PlayerObject " + m_id + ": kept the balance; the profile's chips are not a whole amount: "
            + chips.dump().substr(0, 64);
        platform::Log::warning(line);
        Utils::debugWarn(line);
        return;
    }
    m_balance = std::move(*amount);
}

std::string PlayerObject::idField(const nlohmann::json& profile, std::string_view key) const
{
    const auto& value = R::field(profile, key);
    // An id goes into request addresses: one longer than any real id is not taken.
    if (value.is_string() && !ReplyLimits::isId(value.get_ref<const std::string&>()) && !value.get_ref<const std::string&>().empty()) {
        auto line = "PlayerObject " + m_id.substr(0, ReplyLimits::kIdBytes) + ": dropped a " + std::string(key) + " of "
            + std::to_string(value.get_ref<const std::string&>().size()) + " bytes";
        platform::Log::warning(line);
        Utils::debugWarn(line);
        return {};
    }
    return R::text(value);
}

void PlayerObject::onReceivePlayer(const nlohmann::json& profile)
{
    // Opened first, so that a listener of the PROFILE_UPDATED fired below can ask for the profile
    // again.
    m_updatePending = false;
    // No chips field means a balance of 0, while one that cannot be read keeps the old balance.
    // CHIPS_UPDATED is not fired here, so views of the balance must follow PROFILE_UPDATED as
    // well.
    if (!R::has(profile, "chips"))
        m_balance = 0;
    else
        applyChips(R::field(profile, "chips"));
    m_playerName = ReplyLimits::text(R::field(profile, "playerName"));
    m_facebookId = idField(profile, "facebookId");
    m_publicTableId = idField(profile, "tableId");
    m_privateTableId = idField(profile, "privateTableId");
    m_image = ReplyLimits::text(R::field(profile, "image"));
    m_storeItems = intList(R::field(profile, "storeItems"));
    m_statusLevel = intField(profile, "statusLevel");
    const auto& rank = R::field(profile, "worldRank");
    m_worldRank = ReplyNumbers::real(rank).value_or(0);
    m_country = intField(profile, "country");
    m_achievements = intList(R::field(profile, "achievements"));
    m_dateJoined = ReplyLimits::text(R::field(profile, "joined"));
    m_countryStr = std::string(CountryNames::getCountryName(m_country));
    m_statusLevelStr = std::string(statusLevelName(m_statusLevel));

    // A new Table is made only when the id differs, so a repeated reply keeps the object and what
    // it has loaded.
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
    // Kept for the run: only as much as the inbox would show.
    m_messages = nlohmann::json::array();
    auto n = ReplyLimits::entries(messages, ReplyLimits::kRows, "inbox messages");
    for (std::size_t i = 0; i < n; ++i) {
        const auto& message = messages[i];
        if (!message.is_object()) {
            m_messages.push_back(message.is_string() ? nlohmann::json(ReplyLimits::text(message)) : message);
            continue;
        }
        // Copied field by field so that each text passes through ReplyLimits::text; other values
        // are kept as they are.
        auto kept = nlohmann::json::object();
        for (auto it = message.begin(); it != message.end(); ++it)
            kept[it.key()] = it->is_string() ? nlohmann::json(ReplyLimits::text(*it)) : *it;
        m_messages.push_back(std::move(kept));
    }
    fire(ProfileEvent::MESSAGES_UPDATED);
}

void PlayerObject::onReceiveBuddies(const nlohmann::json& reply)
{
    m_allBuddies = idList(R::field(reply, "buddies"), "buddies");
    updateFriends();
}

void PlayerObject::onReceiveOnlineBuddies(const nlohmann::json& reply)
{
    m_onlineBuddies = idList(R::field(reply, "buddies"), "online buddies");
    updateFriends();
}

void PlayerObject::onReceiveFriends(const nlohmann::json& reply)
{
    m_allFriends = idList(R::field(reply, "friends"), "friends");
    updateFriends();
}

void PlayerObject::onReceiveOnlineFriends(const nlohmann::json& reply)
{
    m_onlineFriends = idList(R::field(reply, "friends"), "online friends");
    updateFriends();
}

// Rebuilds the whole list from the stored ones. With buddies 5 and 7, friends 7 and 9 and only 9
// online, the merge gives 5, 7, 9: 7 stays a buddy and is not listed twice. The partition then
// moves 9 to the front, giving 9, 5, 7.
void PlayerObject::updateFriends()
{
    // One pass over each list, through sets of ids, however long the lists are.
    std::vector<FriendEntry> merged;
    // An empty list stands in until the buddies have arrived, so that friends alone can be listed.
    if (!m_allBuddies)
        m_allBuddies.emplace();
    // The views point at the strings in the stored lists, not at those in `merged`, which move
    // when the vector grows.
    std::unordered_set<std::string_view> buddies;
    for (const auto& id : *m_allBuddies) {
        merged.push_back({ id, true, false });
        buddies.insert(id);
    }
    if (m_allFriends)
        for (const auto& id : *m_allFriends)
            if (!buddies.contains(id))
                merged.push_back({ id, false, false });
    std::unordered_set<std::string_view> online;
    for (const auto* list : { &m_onlineBuddies, &m_onlineFriends })
        if (*list)
            online.insert((*list)->begin(), (*list)->end());
    for (auto& entry : merged)
        entry.online = online.contains(entry.id);
    // Stable, so that buddies stay ahead of friends both among the online entries and among the
    // rest.
    std::stable_partition(merged.begin(), merged.end(), [](const FriendEntry& e) { return e.online; });
    m_friends = std::move(merged);
    fire(ProfileEvent::FRIENDS_UPDATED);
}

void PlayerObject::onReceivePlayerPurchase(const nlohmann::json& data)
{
    // The server's answer sits under "data", with the itemId beside it, not inside it.
    const auto& reply = R::field(data, "data");
    if (reply.is_null() || !R::succeeded(reply))
        return;
    auto item = ReplyNumbers::whole(R::field(data, "itemId"));
    if (!item || *item < INT32_MIN || *item > INT32_MAX)
        return;
    // Stored before any event fires, so a listener of CHIPS_UPDATED already gets true from
    // isPurchased().
    m_storeItems.push_back(static_cast<int>(*item));
    // The reply carries the balance the price left, which every place showing it follows.
    if (R::has(reply, "chips")) {
        if (auto chips = chipAmountFromJson(R::field(reply, "chips")))
            setBigChips(*chips);
    }
    // The payload is the item id itself, as a JSON number. If the reply had a readable balance,
    // CHIPS_UPDATED has already gone out.
    fire(ProfileEvent::ITEM_PURCHASED, *item);
}

}
