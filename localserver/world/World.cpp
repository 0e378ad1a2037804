/*
 * Builds the world from a JSON seed and then keeps the players' chips, seats and tables for the
 * HTTP hosts and the dealer. The helpers at the top read single values and throw SeedError on a
 * wrong type, so a bad seed stops construction instead of causing trouble later. Chips have two
 * places, the profile and the seat, and buyIn, cashOut and seatedAt keep them up to date as a
 * player sits down and leaves. The methods called during play take m_mutex and hand out copies, so
 * a result stays valid after the lock is gone.
 */
#include "localserver/world/World.h"

#include "localserver/http/HttpReply.h"

#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

namespace localserver {

using nlohmann::json;

namespace {

// Missing and null both give the fallback. Whole numbers are taken as texts too, so "playerId": 12
// reads as "12"; anything else, such as true or 1.5, is an error.
std::string text(const json& j, const char* key, const std::string& fallback = {})
{
    auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return fallback;
    if (it->is_string())
        return it->get<std::string>();
    if (it->is_number_integer())
        return std::to_string(it->get<std::int64_t>());
    throw World::SeedError(std::string("\"") + key + "\" must be a text");
}

// The fallback is returned as it is, without the check for 0 or more. A number written as 2.0 is
// refused, because the JSON library holds it as a floating-point value.
std::int64_t whole(const json& j, const char* key, std::int64_t fallback)
{
    auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return fallback;
    if (it->is_number_integer() && it->get<std::int64_t>() >= 0)
        return it->get<std::int64_t>();
    throw World::SeedError(std::string("\"") + key + "\" must be a whole number of at least 0");
}

// Missing and null mean false; the texts "true" and "false" are refused.
bool flag(const json& j, const char* key)
{
    auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return false;
    if (!it->is_boolean())
        throw World::SeedError(std::string("\"") + key + "\" must be true or false");
    return it->get<bool>();
}

// Only a missing key gives an empty list. A null is refused here, unlike in text, whole and flag.
std::vector<int> numbers(const json& j, const char* key)
{
    std::vector<int> out;
    auto it = j.find(key);
    if (it == j.end())
        return out;
    if (!it->is_array())
        throw World::SeedError(std::string("\"") + key + "\" must be a list of numbers");
    for (auto& n : *it) {
        if (!n.is_number_integer())
            throw World::SeedError(std::string("\"") + key + "\" must be a list of numbers");
        out.push_back(n.get<int>());
    }
    return out;
}

// Stricter than text: a number in the list is an error, so a friend has to be written as "12" and
// not as 12.
std::vector<std::string> texts(const json& j, const char* key)
{
    std::vector<std::string> out;
    auto it = j.find(key);
    if (it == j.end())
        return out;
    if (!it->is_array())
        throw World::SeedError(std::string("\"") + key + "\" must be a list of texts");
    for (auto& n : *it) {
        if (!n.is_string())
            throw World::SeedError(std::string("\"") + key + "\" must be a list of texts");
        out.push_back(n.get<std::string>());
    }
    return out;
}

// Returns a copy, which a range-for loop keeps alive while it runs over it.
json list(const json& seed, const char* key)
{
    auto it = seed.find(key);
    if (it == seed.end())
        return json::array();
    if (!it->is_array())
        throw World::SeedError(std::string("\"") + key + "\" must be a list");
    return *it;
}

void addOnce(std::vector<std::string>& list, const std::string& id)
{
    if (std::find(list.begin(), list.end(), id) == list.end())
        list.push_back(id);
}

// Makes a token of 40 hex digits from 20 random bytes. If OpenSSL cannot supply them it throws, so
// no token is ever made from unfilled bytes.
std::string randomToken()
{
    unsigned char bytes[20];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random bytes for a token");
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        // The high half of the byte comes first: 0xa7 adds "a" and then "7".
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

// Numbers that the seed leaves out keep the defaults already in rules. Texts that are left out
// become empty and flags become false, whatever rules held before.
void readRules(const json& seed, WorldState::Rules& rules)
{
    auto it = seed.find("rules");
    if (it == seed.end())
        return;
    if (!it->is_object())
        throw World::SeedError("\"rules\" must be an object");
    auto& r = *it;
    rules.newPlayerChips = whole(r, "newPlayerChips", rules.newPlayerChips);
    rules.dailyBonusChips = whole(r, "dailyBonusChips", rules.dailyBonusChips);
    rules.lotteryChips = whole(r, "lotteryChips", rules.lotteryChips);
    // The seed speaks in seconds and the rules in milliseconds: 3600 becomes 3600000. The default
    // is divided first so that the multiplication brings it back.
    rules.lotteryPeriodMillis = whole(r, "lotteryPeriodSeconds", rules.lotteryPeriodMillis / 1000) * 1000;
    rules.installRewardChips = whole(r, "installRewardChips", rules.installRewardChips);
    rules.fanBonusChips = whole(r, "fanBonusChips", rules.fanBonusChips);
    rules.deviceLoginDelayMillis = whole(r, "deviceLoginDelayMillis", rules.deviceLoginDelayMillis);
    rules.loginAs = text(r, "loginAs");
    rules.chipBannerURL = text(r, "chipBannerURL");
    rules.isSaleOn = flag(r, "isSaleOn");
    rules.isGiftSaleOn = flag(r, "isGiftSaleOn");
    rules.botBuddyAnswerMillis = whole(r, "botBuddyAnswerMillis", rules.botBuddyAnswerMillis);
    rules.firstWinAchievementId = static_cast<int>(whole(r, "firstWinAchievementId", rules.firstWinAchievementId));
    rules.achievementTextsAsList = flag(r, "achievementTextsAsList");
    rules.rouletteClosed = flag(r, "rouletteClosed");
}

// Works in two passes. The first stores every player; the second links friends and buddies, so
// that a player may name one who comes later in the seed.
void readPlayers(const json& seed, WorldState& state)
{
    for (auto& p : list(seed, "players")) {
        if (!p.is_object())
            throw World::SeedError("every player must be an object");
        WorldState::PlayerRecord r;
        r.profile.playerId = text(p, "playerId");
        // Checked outside the try block, since the messages built there need a valid id to name
        // the player.
        if (r.profile.playerId.empty() || state.players.count(r.profile.playerId))
            throw World::SeedError("every player needs a \"playerId\" of its own");
        try {
            r.profile.facebookId = text(p, "facebookId");
            r.profile.name = text(p, "name");
            // The default comes from the rules, which must therefore be read before the players.
            r.profile.chips = whole(p, "chips", state.rules.newPlayerChips);
            r.profile.level = static_cast<int>(whole(p, "level", 1));
            r.profile.country = text(p, "country", "0");
            r.image = text(p, "image");
            r.joined = text(p, "joined", "2025-01-01");
            r.storeItems = numbers(p, "storeItems");
            r.achievements = numbers(p, "achievements");
            r.friends = texts(p, "friends");
            r.buddies = texts(p, "buddies");
            r.alwaysOnline = flag(p, "online");
            r.bot = flag(p, "bot");
            if (auto answer = text(p, "buddyAnswer", "yes"); answer == "yes" || answer == "no")
                r.acceptsBuddies = answer == "yes";
            else
                throw World::SeedError("\"buddyAnswer\" must be \"yes\" or \"no\"");
            // A bot may keep a seat at a public table: it sits there with these chips
            // from the start, and its profile names the table.
            r.homeTableId = text(p, "tableId");
            r.atTable = whole(p, "tableChips", 0);
            if (!r.homeTableId.empty() && !r.bot)
                throw World::SeedError("only a bot keeps a seat at a table (\"tableId\")");
            if (r.homeTableId.empty() && r.atTable != 0)
                throw World::SeedError("\"tableChips\" needs the \"tableId\" where they are");
            r.everLoggedIn = flag(p, "returning");
            for (auto& m : list(p, "messages")) {
                if (!m.is_object())
                    throw World::SeedError("every message must be an object");
                r.messages.push_back({ { "image", text(m, "image", "news") }, { "title", text(m, "title") },
                    { "msg", text(m, "msg") }, { "new", flag(m, "new") } });
            }
            for (auto& n : list(p, "notifications")) {
                if (!n.is_object() || !n.contains("type") || !n["type"].is_number_integer())
                    throw World::SeedError("every notification needs a numeric \"type\"");
                auto message = n.value("message", json::object());
                // The counter runs on across all players, so no two seeded notifications share an
                // id. A message that is not an object is replaced by an empty one.
                r.notifications.push_back({ state.nextNotificationId++, n["type"].get<int>(), message.is_object() ? message : json::object() });
            }
        } catch (const World::SeedError& e) {
            // Adds the player's id to an error from the small readers, which know only the key.
            throw World::SeedError("player " + r.profile.playerId + ": " + e.what());
        }
        // The record is not in the state yet, so a match here is a different player with the same
        // id.
        if (r.profile.facebookId.empty() || state.findPlayerByFacebookId(r.profile.facebookId))
            throw World::SeedError("player " + r.profile.playerId + " needs a \"facebookId\" of its own");
        state.players.emplace(r.profile.playerId, std::move(r));
    }
    // Friendship and buddies go both ways.
    for (auto& [id, p] : state.players) {
        // If A names B, B gains A as well. When both name each other, addOnce keeps the lists free
        // of a second entry.
        for (auto& other : std::vector<std::string>(p.friends)) {
            auto* o = state.findPlayer(other);
            if (!o || other == id)
                throw World::SeedError("player " + id + " names an unknown friend " + other);
            addOnce(o->friends, id);
        }
        for (auto& other : std::vector<std::string>(p.buddies)) {
            auto* o = state.findPlayer(other);
            if (!o || other == id)
                throw World::SeedError("player " + id + " names an unknown buddy " + other);
            addOnce(o->buddies, id);
        }
    }
}

// Needs the players to be read already: a private table's owner and the bots with a seat are
// looked up among them.
void readTables(const json& seed, WorldState& state)
{
    for (auto& t : list(seed, "tables")) {
        if (!t.is_object())
            throw World::SeedError("every table must be an object");
        WorldState::TableRecord r;
        r.table.tableId = text(t, "tableId");
        if (r.table.tableId.empty() || state.tables.count(r.table.tableId))
            throw World::SeedError("every table needs a \"tableId\" of its own");
        try {
            r.table.name = text(t, "name", r.table.tableId);
            r.table.smallBlind = whole(t, "smallBlind", 0);
            // Missing values follow from the small blind: 50 gives a big blind of 100 and buy-ins
            // from 2000 to 10000.
            r.table.bigBlind = whole(t, "bigBlind", r.table.smallBlind * 2);
            r.table.minBuyIn = whole(t, "minBuyIn", r.table.bigBlind * 20);
            r.table.maxBuyIn = whole(t, "maxBuyIn", r.table.bigBlind * 100);
            r.table.seats = static_cast<int>(whole(t, "seats", 9));
            r.table.vip = flag(t, "vip");
            // A locked table shows its lock in the lists and asks its password at the
            // seats; a seat password alone asks it without a lock.
            auto password = text(t, "password"), sitPassword = text(t, "sitPassword");
            if (!password.empty() && !sitPassword.empty())
                throw World::SeedError("a table has a \"password\" or a \"sitPassword\", not both");
            // Both kinds of password end up in the same field; only locked tells them apart later.
            r.locked = !password.empty();
            r.table.password = r.locked ? password : sitPassword;
            r.isPrivate = flag(t, "private");
            r.owner = text(t, "owner");
        } catch (const World::SeedError& e) {
            throw World::SeedError("table " + r.table.tableId + ": " + e.what());
        }
        // A missing small blind reads as 0 and is refused here. The lowest and highest buy-in may
        // be equal.
        if (r.table.smallBlind <= 0 || r.table.bigBlind < r.table.smallBlind || r.table.minBuyIn > r.table.maxBuyIn
            || r.table.seats < 2 || r.table.seats > 9)
            throw World::SeedError("table " + r.table.tableId + " has blinds, buy-ins or seats that do not fit");
        // For a public table the owner is not looked up at all.
        if (r.isPrivate && !state.findPlayer(r.owner))
            throw World::SeedError("private table " + r.table.tableId + " needs an \"owner\" among the players");
        if (!r.isPrivate && !r.table.password.empty())
            throw World::SeedError("table " + r.table.tableId + ": only a private table has a password");
        state.tables.emplace(r.table.tableId, std::move(r));
    }
    // The bots that keep a seat somewhere sit there from the start.
    for (auto& [id, p] : state.players) {
        if (p.homeTableId.empty())
            continue;
        auto* t = state.findTable(p.homeTableId);
        if (!t || t->isPrivate)
            throw World::SeedError("player " + id + " keeps a seat at " + p.homeTableId + ", which is no public table");
        // Both a missing amount and an explicit 0 mean the table's lowest buy-in. It is filled in
        // before the range check, which would refuse a 0 at a table with a minimum above that.
        if (p.atTable == 0)
            p.atTable = t->table.minBuyIn;
        if (p.atTable < t->table.minBuyIn || p.atTable > t->table.maxBuyIn)
            throw World::SeedError("player " + id + " brings \"tableChips\" outside the buy-ins of " + p.homeTableId);
        // Counts the bot and checks in one step: a third bot at a table with two seats is refused.
        if (++t->seated > t->table.seats)
            throw World::SeedError("table " + p.homeTableId + " has more seats kept than it has");
        // tableId is the table that the profile names, and seatedTableId is where the player sits.
        // They are the same here, but cashOut and seatedAt treat them separately.
        p.tableId = p.seatedTableId = p.homeTableId;
    }
}

// Checks only that the keys are there; a null value passes. The constructor tests the types right
// after, relying on the keys being present.
void requireKeys(const json& entries, const char* what, std::initializer_list<const char*> keys)
{
    for (auto& e : entries) {
        if (!e.is_object())
            throw World::SeedError(std::string("every entry of \"") + what + "\" must be an object");
        for (auto* k : keys)
            if (!e.contains(k))
                throw World::SeedError(std::string("an entry of \"") + what + "\" lacks \"" + k + "\"");
    }
}

}

// The order is fixed by what each step looks up: the players use the rules, and the tables use the
// players. Any fault throws, so a World that exists has passed all of these checks.
World::World(const json& seed)
{
    if (!seed.is_object())
        throw SeedError("the world must be a JSON object");
    readRules(seed, m_state.rules);
    readPlayers(seed, m_state);
    readTables(seed, m_state);
    m_state.chipPackages = list(seed, "chipPackages");
    requireKeys(m_state.chipPackages, "chipPackages", { "code", "caption", "chips", "price", "currency", "title" });
    // The number of chips must be whole and above 0, while the price may have a fraction.
    for (auto& p : m_state.chipPackages)
        if (!p["chips"].is_number_integer() || p["chips"].get<std::int64_t>() <= 0 || !p["price"].is_number())
            throw SeedError("chip package " + p["code"].dump() + " needs whole \"chips\" and a numeric \"price\"");
    m_state.gifts = list(seed, "gifts");
    requireKeys(m_state.gifts, "gifts", { "giftID", "name", "default_price", "price" });
    // Prices that HttpReply::amount cannot read are refused here, so giftPrice can later pass its
    // result on.
    for (auto& g : m_state.gifts)
        if (!g["giftID"].is_number_integer() || !HttpReply::amount(g["price"]) || !HttpReply::amount(g["default_price"]))
            throw SeedError("gift " + g["giftID"].dump() + " needs a whole \"giftID\" and chip amounts for its prices");
    m_state.items = list(seed, "items");
    requireKeys(m_state.items, "items", { "itemID", "name", "price", "unlockLevel" });
    for (auto& i : m_state.items)
        if (!i["itemID"].is_number_integer() || !i["price"].is_number_integer() || !i["unlockLevel"].is_number_integer())
            throw SeedError("item " + i["itemID"].dump() + " needs whole \"itemID\", \"price\" and \"unlockLevel\"");
    m_state.achievements = list(seed, "achievements");
    requireKeys(m_state.achievements, "achievements", { "achievementID", "name", "description" });
    std::set<int> achievementIds;
    // The type is tested before the value is read, and the range before the id is stored. insert
    // reports false for an id already in the set, which catches duplicates.
    for (auto& a : m_state.achievements)
        if (!a["achievementID"].is_number_integer() || a["achievementID"].get<int>() < 0 || a["achievementID"].get<int>() > 999
            || !achievementIds.insert(a["achievementID"].get<int>()).second || !a["name"].is_string() || !a["description"].is_string())
            throw SeedError("achievement " + a["achievementID"].dump() + " needs an id of its own from 0 to 999 and texts");
    m_state.ticker = list(seed, "ticker");
    // Without the key there is one game, the roulette; an empty list in the seed stays empty and
    // offers none.
    m_state.games = seed.contains("games") ? list(seed, "games") : json::array({ "roulette" });

    m_state.now = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    // Held by a shared pointer so that copies of the function below draw from the same engine and
    // continue its sequence instead of repeating it.
    auto engine = std::make_shared<std::mt19937>(std::random_device {}());
    // Both ends are included, so each number from 1 to 37 is equally likely.
    m_state.drawRouletteNumber = [engine] { return std::uniform_int_distribution<int>(1, 37)(*engine); };
    m_state.newToken = randomToken;
}

// Checks only that the file can be read and is JSON. Valid JSON of another kind, such as a list,
// passes here and is refused by the constructor.
json World::readSeed(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw SeedError("the world file " + path + " cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // Without exceptions a syntax error comes back as a discarded value, which lets the message
    // below name the file.
    auto seed = json::parse(text.str(), nullptr, false);
    if (seed.is_discarded())
        throw SeedError("the world file " + path + " is not JSON");
    return seed;
}

// The token has to belong to a session and that session to the named player; a good token with
// another player's id gets nothing.
std::optional<Bank::Player> World::authenticate(const std::string& playerId, const std::string& authToken)
{
    std::lock_guard lock(m_mutex);
    auto* p = m_state.playerOfSession(authToken);
    if (!p || p->profile.playerId != playerId)
        return std::nullopt;
    return p->profile;
}

std::optional<Bank::Player> World::player(const std::string& playerId)
{
    std::lock_guard lock(m_mutex);
    auto* p = m_state.findPlayer(playerId);
    if (!p)
        return std::nullopt;
    return p->profile;
}

// Lists private tables along with the public ones.
std::vector<Bank::Table> World::tables()
{
    std::lock_guard lock(m_mutex);
    std::vector<Table> out;
    for (auto& [id, t] : m_state.tables)
        out.push_back(t.table);
    return out;
}

// Moves chips from the profile to the seat. With 5000 in the profile, a buy-in of 2000 leaves 3000
// there and adds 2000 to atTable, on top of what was already at the seat. When it returns false
// nothing has changed.
bool World::buyIn(const std::string& playerId, std::int64_t amount)
{
    std::lock_guard lock(m_mutex);
    auto* p = m_state.findPlayer(playerId);
    if (!p || amount <= 0 || p->profile.chips < amount)
        return false;
    p->profile.chips -= amount;
    p->atTable += amount;
    return true;
}

// An amount of 0 is valid, since a player who lost everything must still be able to leave. An
// unknown player or a negative amount changes nothing, not even the seat.
void World::cashOut(const std::string& playerId, std::int64_t amount)
{
    std::lock_guard lock(m_mutex);
    auto* p = m_state.findPlayer(playerId);
    if (!p || amount < 0)
        return;
    p->profile.chips += amount;
    // Standing up ends the visit: the profile no longer names a table.
    m_state.standUp(*p);
    p->tableId.clear();
    p->privateTableId.clear();
}

// Takes chips from the profile without putting them on the table, unlike buyIn. A charge of 0
// succeeds for a known player.
bool World::charge(const std::string& playerId, std::int64_t amount)
{
    std::lock_guard lock(m_mutex);
    auto* p = m_state.findPlayer(playerId);
    if (!p || amount < 0 || p->profile.chips < amount)
        return false;
    p->profile.chips -= amount;
    return true;
}

void World::setSeated(const std::string& tableId, int count)
{
    std::lock_guard lock(m_mutex);
    // An unknown table is passed over, and a negative count is kept as 0.
    if (auto* t = m_state.findTable(tableId))
        t->seated = std::max(0, count);
}

// Empty for a gift that the seed does not list, so the caller can tell an unknown gift from a
// price.
std::optional<std::int64_t> World::giftPrice(int giftId)
{
    std::lock_guard lock(m_mutex);
    for (auto& g : m_state.gifts)
        if (g["giftID"] == giftId)
            return HttpReply::amount(g["price"]);
    return std::nullopt;
}

// Puts the bots that belong to the table first and the free ones after them, so a caller that
// takes from the front fills the kept seats first. A bot already seated elsewhere is left out. An
// empty tableId gives only the free bots.
std::vector<Bank::Player> World::botPlayers(const std::string& tableId)
{
    std::lock_guard lock(m_mutex);
    std::vector<Player> home, free;
    for (auto& [id, p] : m_state.players) {
        if (!p.bot)
            continue;
        auto player = p.profile;
        // The copy of the profile does not carry the home table and the seat's chips, so they are
        // filled in from the record.
        player.homeTableId = p.homeTableId;
        player.tableChips = p.atTable;
        // A bot with a table of its own sits nowhere else.
        if (p.homeTableId == tableId && !tableId.empty() && (p.seatedTableId.empty() || p.seatedTableId == tableId))
            home.push_back(player);
        else if (p.homeTableId.empty() && p.seatedTableId.empty())
            free.push_back(player);
    }
    home.insert(home.end(), free.begin(), free.end());
    return home;
}

// Records the seat that a player has taken, creating a profile for an id not seen before. An
// unknown table or an empty id is ignored. Calling it again for the same seat simply updates the
// chips and the seat number.
void World::seatedAt(const std::string& tableId, const std::string& playerId, int seat, std::int64_t chips)
{
    std::lock_guard lock(m_mutex);
    auto* t = m_state.findTable(tableId);
    if (!t || playerId.empty())
        return;
    auto* p = m_state.findPlayer(playerId);
    if (!p) {
        // A bot the dealer named itself gets a profile too, so that a tap on its seat shows one.
        WorldState::PlayerRecord bot;
        bot.profile.playerId = bot.profile.facebookId = playerId;
        // The name uses what follows the last hyphen: "bot-7" becomes "Guest 7". Without a hyphen,
        // rfind gives npos, adding 1 wraps to 0, and the whole id is used.
        bot.profile.name = "Guest " + playerId.substr(playerId.rfind('-') + 1);
        bot.profile.country = "0";
        bot.bot = bot.alwaysOnline = bot.everLoggedIn = true;
        bot.joined = "2026-01-01";
        // The record has been moved into the map, so p must point to the stored one and not to the
        // local.
        p = &m_state.players.emplace(playerId, std::move(bot)).first->second;
    }
    // A player sits at one table at a time: the old seat is given up while the record still names
    // it, before the new values go in.
    if (!p->seatedTableId.empty() && p->seatedTableId != tableId)
        m_state.standUp(*p);
    p->seatedTableId = tableId;
    p->seatNumber = seat;
    p->atTable = std::max<std::int64_t>(0, chips);
    (t->isPrivate ? p->privateTableId : p->tableId) = tableId;
}

void World::leftSeat(const std::string& tableId, const std::string& playerId)
{
    std::lock_guard lock(m_mutex);
    // Acts only if the player still sits at that table, so a late notice from an earlier table
    // does not end a newer seat.
    if (auto* p = m_state.findPlayer(playerId); p && p->seatedTableId == tableId)
        m_state.standUp(*p);
}

// Only the first win counts; the mark makes every later call return at once.
void World::wonHand(const std::string& playerId)
{
    std::lock_guard lock(m_mutex);
    auto* p = m_state.findPlayer(playerId);
    if (!p || p->wonAHand)
        return;
    p->wonAHand = true;
    auto id = m_state.rules.firstWinAchievementId;
    // The seed may have given the player this achievement already; then the win is marked, but
    // nothing is added and no notification goes out.
    if (std::find(p->achievements.begin(), p->achievements.end(), id) != p->achievements.end())
        return;
    p->achievements.push_back(id);
    m_state.notify(*p, 3, { { "achievementId", id } });
}

}
