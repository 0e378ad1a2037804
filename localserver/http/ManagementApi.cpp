#include "localserver/http/ManagementApi.h"

#include "localserver/http/HttpReply.h"
#include "platform/billing/PurchaseSignature.h"

#include <algorithm>
#include <cmath>

namespace localserver {

using nlohmann::json;
using Player = WorldState::PlayerRecord;
using TableRecord = WorldState::TableRecord;

struct ManagementApi::Call {
    std::string verb;
    std::vector<std::string> seg;
    const httplib::Request& req;
    WorldState& s;
    Player* me { nullptr };

    bool is(const char* v) const { return verb == v; }
    std::string param(const char* name) const { return req.has_param(name) ? req.get_param_value(name) : std::string(); }
};

namespace {

constexpr std::int64_t kDayMillis = 24LL * 3600 * 1000;

struct Failure {
    int code;
    std::string error;
};

[[noreturn]] void refuse(int code, const std::string& error) { throw Failure { code, error }; }

std::vector<std::string> split(const std::string& path)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at <= path.size()) {
        auto slash = path.find('/', at);
        auto part = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        if (!part.empty())
            out.push_back(httplib::detail::decode_url(part, false));
        if (slash == std::string::npos)
            break;
        at = slash + 1;
    }
    return out;
}

void needVerb(const ManagementApi::Call& call, const char* verb);

bool contains(const std::vector<std::string>& list, const std::string& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

void addOnce(std::vector<std::string>& list, const std::string& id)
{
    if (!contains(list, id))
        list.push_back(id);
}

void removeAll(std::vector<std::string>& list, const std::string& id)
{
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

int countryCode(const Player& p)
{
    auto value = HttpReply::amount(p.profile.country);
    return value ? static_cast<int>(*value) : 0;
}

std::int64_t blindAmount(const std::string& text)
{
    // The stake arrives as decimal text, sometimes with a fraction ("50.0").
    if (auto whole = HttpReply::amount(text))
        return *whole;
    try {
        std::size_t used = 0;
        double value = std::stod(text, &used);
        if (used == text.size() && std::isfinite(value) && value >= 0 && value < 1e15 && value == std::floor(value))
            return static_cast<std::int64_t>(value);
    } catch (...) {
    }
    refuse(400, "The stake is not a whole number of chips");
}

Player& playerOf(WorldState& s, const std::string& id)
{
    auto* p = s.findPlayer(id);
    if (!p)
        refuse(404, "There is no such player");
    return *p;
}

Player& self(ManagementApi::Call& call, const std::string& id)
{
    if (id != call.me->profile.playerId)
        refuse(403, "You may only do this for yourself");
    return *call.me;
}

json idList(const std::vector<std::string>& ids)
{
    json out = json::array();
    for (auto& id : ids)
        out.push_back(id);
    return out;
}

std::vector<std::string> onlineOnly(WorldState& s, const std::vector<std::string>& ids)
{
    std::vector<std::string> out;
    for (auto& id : ids)
        if (auto* p = s.findPlayer(id); p && s.online(*p))
            out.push_back(id);
    return out;
}

TableRecord& newTable(WorldState& s, std::int64_t smallBlind, bool vip, bool isPrivate)
{
    if (smallBlind <= 0 || smallBlind > 1'000'000'000'000LL)
        refuse(400, "The stake is out of range");
    TableRecord t;
    do
        t.table.tableId = "t" + std::to_string(1000 + s.nextTableNumber++);
    while (s.tables.count(t.table.tableId));
    t.table.name = (vip ? "VIP Table " : isPrivate ? "Private Table " : "Table ") + std::to_string(s.nextTableNumber - 1);
    t.table.smallBlind = smallBlind;
    t.table.bigBlind = smallBlind * 2;
    t.table.minBuyIn = t.table.bigBlind * 20;
    t.table.maxBuyIn = t.table.bigBlind * 100;
    t.table.vip = vip;
    t.isPrivate = isPrivate;
    auto id = t.table.tableId;
    return s.tables.emplace(id, std::move(t)).first->second;
}

bool full(const TableRecord& t) { return t.seated >= t.table.seats; }

// The fan bonus, once a player: the chips with a `success` text, or on a refusal its
// `error` text alone.
json fanBonus(WorldState& s, Player& p)
{
    if (p.fanBonusClaimed)
        return { { "chips", "0" }, { "error", "You have already claimed this bonus" } };
    p.fanBonusClaimed = true;
    p.profile.chips += s.rules.fanBonusChips;
    return { { "chips", HttpReply::decimal(s.rules.fanBonusChips) },
        { "success", "Thanks for being a fan! Your bonus chips are in your account." } };
}
}

ManagementApi::ManagementApi(World& world, Options options)
    : m_world(world)
    , m_options(std::move(options))
{
}

void ManagementApi::install(httplib::Server& server)
{
    HttpReply::guard(server);
    server.Post(R"(/management/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        int status = 200;
        auto verb = req.get_header_value("X-HTTP-Method-Override");
        auto reply = handle(verb, req.matches[1].str(), req, status);
        HttpReply::json(res, reply, status);
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty())
            HttpReply::json(res, HttpReply::failure(res.status, "There is nothing here"), res.status);
    });
}

namespace {

void needVerb(const ManagementApi::Call& call, const char* verb)
{
    if (call.verb != verb)
        refuse(405, std::string("This call takes the verb ") + verb);
}

}

json ManagementApi::profile(WorldState& s, const Player& p)
{
    std::int64_t rank = 1;
    for (auto& [id, other] : s.players)
        if (other.profile.chips > p.profile.chips)
            ++rank;
    json items = json::array(), achievements = json::array();
    for (auto i : p.storeItems)
        items.push_back(i);
    for (auto a : p.achievements)
        achievements.push_back(a);
    return { { "playerId", p.profile.playerId }, { "chips", HttpReply::decimal(p.profile.chips) }, { "playerName", p.profile.name },
        { "facebookId", p.profile.facebookId }, { "tableId", p.tableId }, { "privateTableId", p.privateTableId }, { "image", p.image },
        { "storeItems", items }, { "statusLevel", p.profile.level }, { "worldRank", rank }, { "country", countryCode(p) },
        { "achievements", achievements }, { "joined", p.joined } };
}

json ManagementApi::tableReply(const TableRecord& t)
{
    // Two separate flags: `password` for the lock the lists show, `hasPassword` for the
    // seat password the dealer asks at the sit-down. The password itself never leaves the
    // server.
    return { { "tableId", t.table.tableId }, { "name", t.table.name }, { "numPlayers", t.seated },
        { "smallBlind", HttpReply::decimal(t.table.smallBlind) }, { "bigBlind", HttpReply::decimal(t.table.bigBlind) },
        { "minBuyIn", HttpReply::decimal(t.table.minBuyIn) }, { "maxBuyIn", HttpReply::decimal(t.table.maxBuyIn) },
        { "vip", t.table.vip }, { "isPrivate", t.isPrivate }, { "password", t.locked },
        { "hasPassword", !t.table.password.empty() } };
}

json ManagementApi::handle(const std::string& verb, const std::string& path, const httplib::Request& req, int& status)
{
    return m_world.with([&](WorldState& s) -> json {
        Call call { verb, split(path), req, s };
        try {
            if (call.verb != "GET" && call.verb != "POST" && call.verb != "DELETE")
                refuse(400, "X-HTTP-Method-Override must be GET, POST or DELETE");
            if (call.seg.empty())
                refuse(404, "There is no such call");
            if (call.seg.size() == 2 && call.seg[0] == "mobile" && call.seg[1] == "login")
                return login(call);
            s.answerBuddyRequests();
            call.me = s.playerOfSession(req.get_header_value("X-Auth-Token"));
            if (!call.me) {
                status = 401;
                return HttpReply::sessionEnded();
            }
            auto& first = call.seg[0];
            if (first == "logout" && call.seg.size() == 1) {
                needVerb(call, "GET");
                s.endSessions(call.me->profile.playerId);
                return { { "success", true } };
            }
            if (first == "profile")
                return profileCall(call);
            if (first == "table")
                return tableCall(call);
            if (first == "tables" || first == "leaderboards" || first == "settings" || first == "admin" || first == "server"
                || first == "itemstore" || first == "giftstore" || first == "achievements")
                return tablesCall(call);
            refuse(404, "There is no such call");
        } catch (const Failure& f) {
            status = f.code >= 400 && f.code < 600 ? f.code : 400;
            return HttpReply::failure(f.code, f.error);
        }
    });
}

json ManagementApi::login(Call& call)
{
    needVerb(call, "GET");
    auto& s = call.s;
    auto facebookId = call.param("fbUsername");
    auto token = call.param("fbToken");
    auto* known = s.facebookToken(token);
    if (facebookId.empty() || !known || known->facebookId != facebookId)
        refuse(401, "Facebook did not confirm this login");
    auto* p = s.findPlayerByFacebookId(facebookId);
    if (!p) {
        Player fresh;
        std::size_t n = s.players.size() + 1;
        do
            fresh.profile.playerId = "p" + std::to_string(n++);
        while (s.players.count(fresh.profile.playerId));
        fresh.profile.facebookId = facebookId;
        fresh.profile.name = "Player " + facebookId.substr(0, 6);
        fresh.profile.chips = s.rules.newPlayerChips;
        fresh.profile.country = "0";
        fresh.joined = "2026-01-01";
        auto id = fresh.profile.playerId;
        p = &s.players.emplace(id, std::move(fresh)).first->second;
    }
    s.endSessions(p->profile.playerId);
    auto session = s.newToken();
    s.sessions[session] = p->profile.playerId;

    json bonus;
    bool newUser = !p->everLoggedIn;
    auto today = s.now() / kDayMillis;
    if (p->lastDailyDay != today) {
        p->dailyStreak = p->lastDailyDay == today - 1 ? std::min(p->dailyStreak + 1, 5) : 1;
        p->lastDailyDay = today;
        if (!newUser) {
            auto chips = s.rules.dailyBonusChips * p->dailyStreak;
            p->profile.chips += chips;
            bonus = { { "consecutive", chips }, { "family", 0 }, { "days", p->dailyStreak } };
        }
    }
    p->everLoggedIn = true;
    auto reply = profile(s, *p);
    reply["authToken"] = session;
    if (newUser)
        reply["newUser"] = true;
    if (!bonus.is_null())
        reply["dailyBonusChips"] = bonus;
    // A deep-link query beside the login claims the fan bonus once.
    for (auto& [key, value] : call.req.params) {
        if (key == "fbUsername" || key == "fbToken")
            continue;
        reply["fanBonus"] = fanBonus(s, *p);
        reply["chips"] = HttpReply::decimal(p->profile.chips);
        break;
    }
    return reply;
}

json ManagementApi::profileCall(Call& call)
{
    auto& s = call.s;
    auto& seg = call.seg;
    if (seg.size() < 2)
        refuse(404, "There is no such call");
    auto& id = seg[1];
    if (seg.size() == 2) {
        needVerb(call, "GET");
        return profile(s, playerOf(s, id));
    }
    auto& what = seg[2];
    if (seg.size() == 3) {
        if (what == "achievements") {
            needVerb(call, "GET");
            auto& p = playerOf(s, id);
            return { { "playerId", id }, { "achievements", profile(s, p)["achievements"] } };
        }
        if (what == "storeItems") {
            needVerb(call, "GET");
            return { { "playerId", id }, { "storeItems", profile(s, playerOf(s, id))["storeItems"] } };
        }
        if (what == "image") {
            needVerb(call, "POST");
            auto image = call.param("image");
            auto& me = self(call, id);
            static const std::vector<std::string> characters { "male0", "male1", "male2", "male3", "male4", "male5", "female0",
                "female1", "female2", "female3", "female4", "female5" };
            if (!image.empty() && !contains(characters, image))
                refuse(400, "There is no such avatar");
            me.image = image;
            return { { "success", true } };
        }
        if (what == "online") {
            needVerb(call, "GET");
            return { { "playerId", id }, { "online", s.online(playerOf(s, id)) } };
        }
        if (what == "buddies" || what == "onlineBuddies") {
            needVerb(call, "GET");
            auto& p = playerOf(s, id);
            return { { "playerId", id }, { "buddies", idList(what == "buddies" ? p.buddies : onlineOnly(s, p.buddies)) } };
        }
        if (what == "friends" && call.is("POST")) {
            auto& me = self(call, id);
            auto body = json::parse(call.req.body, nullptr, false);
            if (!body.is_object() || !body.contains("friends") || !body["friends"].is_array())
                refuse(400, "The body must be an object with a list \"friends\"");
            for (auto& fb : body["friends"]) {
                if (!fb.is_string())
                    refuse(400, "Every friend must be a Facebook id");
                if (auto* f = s.findPlayerByFacebookId(fb.get<std::string>()); f && f != &me) {
                    addOnce(me.friends, f->profile.playerId);
                    addOnce(f->friends, me.profile.playerId);
                }
            }
            return { { "success", true } };
        }
        if (what == "friends" || what == "onlineFriends") {
            needVerb(call, "GET");
            auto& p = playerOf(s, id);
            return { { "playerId", id }, { "friends", idList(what == "friends" ? p.friends : onlineOnly(s, p.friends)) } };
        }
        if (what == "buddyRequest") {
            needVerb(call, "POST");
            auto& asker = self(call, call.param("buddyId"));
            auto& asked = playerOf(s, id);
            if (&asked == &asker)
                refuse(400, "You cannot be your own buddy");
            if (contains(asked.buddies, asker.profile.playerId))
                refuse(409, "You are buddies already");
            if (contains(asked.blocked, asker.profile.playerId))
                return { { "success", true } };
            // A bot answers by itself after a while; a person through his notification.
            if (asked.bot) {
                bool pending = std::any_of(s.buddyAnswers.begin(), s.buddyAnswers.end(),
                    [&](auto& a) { return a.askerId == asker.profile.playerId && a.botId == asked.profile.playerId; });
                if (!pending)
                    s.buddyAnswers.push_back({ asker.profile.playerId, asked.profile.playerId, s.now() + s.rules.botBuddyAnswerMillis });
            } else {
                s.notify(asked, 0, { { "buddyId", asker.profile.playerId } });
            }
            return { { "success", true } };
        }
        if (what == "messages" || what == "newMessages") {
            needVerb(call, "GET");
            auto& me = self(call, id);
            json list = json::array();
            for (auto& m : me.messages) {
                if (what == "newMessages" && !m["new"].get<bool>())
                    continue;
                list.push_back({ { "imageURL", m_options.imageRoot + "inbox/" + m["image"].get<std::string>() + ".png" },
                    { "title", m["title"] }, { "msg", m["msg"] }, { "new", m["new"] } });
            }
            // Reading leaves the new-marks as they are.
            return { { "playerId", id }, { "messages", list } };
        }
        if (what == "getMobileNotification" || what == "handleNotification")
            return notificationCall(call, self(call, id));
        if (what == "claimFanBonus") {
            needVerb(call, "POST");
            auto& me = self(call, id);
            return { { "fanBonus", fanBonus(s, me) } };
        }
        if (what == "lottery") {
            needVerb(call, "GET");
            auto& me = self(call, id);
            if (s.now() < me.nextDrawMillis)
                return { { "chips", "0" }, { "error", "Your hourly bonus is not ready yet" } };
            me.profile.chips += s.rules.lotteryChips;
            me.nextDrawMillis = s.now() + s.rules.lotteryPeriodMillis;
            return { { "chips", HttpReply::decimal(s.rules.lotteryChips) } };
        }
        if (what == "resetLoyaltyBonus") {
            needVerb(call, "POST");
            auto& me = self(call, id);
            if (s.now() < me.nextDrawMillis)
                return { { "error", "Your hourly bonus is not ready yet" } };
            me.nextDrawMillis = s.now() + s.rules.lotteryPeriodMillis;
            return json::object();
        }
        if (what == "friendsLeaderBoard") {
            needVerb(call, "GET");
            auto& me = self(call, id);
            std::vector<const Player*> rows { &me };
            for (auto& f : me.friends)
                if (auto* p = s.findPlayer(f))
                    rows.push_back(p);
            for (auto& b : me.buddies)
                if (auto* p = s.findPlayer(b); p && std::find(rows.begin(), rows.end(), p) == rows.end())
                    rows.push_back(p);
            return { { "friends", leaderboard(s, rows, 1, rows.size()) } };
        }
        if (what == "privateTables") {
            needVerb(call, "GET");
            auto& me = self(call, id);
            json list = json::array();
            for (auto& [tid, t] : s.tables)
                if (t.isPrivate && (t.owner == id || contains(me.friends, t.owner) || contains(me.buddies, t.owner)))
                    list.push_back(tableReply(t));
            return { { "privateTables", list } };
        }
        if (what == "androidInAppPurchaseNew" || what == "appleInAppPurchase")
            return purchase(call);
    }
    if (seg.size() == 4 && what == "storeItem" && seg[3] == "buy") {
        needVerb(call, "POST");
        auto& me = self(call, id);
        auto itemId = HttpReply::amount(call.param("itemId"));
        const json* item = nullptr;
        for (auto& i : s.items)
            if (itemId && i["itemID"].get<std::int64_t>() == *itemId)
                item = &i;
        if (!item)
            refuse(404, "There is no such item");
        int n = static_cast<int>(*itemId);
        if (std::find(me.storeItems.begin(), me.storeItems.end(), n) != me.storeItems.end())
            refuse(409, "You own this item already");
        if (me.profile.level < (*item)["unlockLevel"].get<int>())
            refuse(403, "This item unlocks at a higher level");
        auto price = (*item)["price"].get<std::int64_t>();
        if (me.profile.chips < price)
            refuse(402, "You do not have enough chips for this item");
        me.profile.chips -= price;
        me.storeItems.push_back(n);
        return { { "success", true }, { "itemId", n }, { "chips", HttpReply::decimal(me.profile.chips) } };
    }
    if (seg.size() == 4 && what == "royalFlush") {
        needVerb(call, "POST");
        self(call, id);
        if (!HttpReply::amount(seg[3]))
            refuse(400, "The royal flush number must be a whole number");
        return { { "success", true } };
    }
    if (seg.size() == 4 && what == "buddies") {
        needVerb(call, "DELETE");
        auto& me = self(call, id);
        auto& other = playerOf(s, seg[3]);
        if (!contains(me.buddies, other.profile.playerId))
            refuse(404, "This player is not your buddy");
        removeAll(me.buddies, other.profile.playerId);
        removeAll(other.buddies, me.profile.playerId);
        return { { "success", true } };
    }
    refuse(404, "There is no such call");
}

json ManagementApi::notificationCall(Call& call, Player& me)
{
    auto& s = call.s;
    if (call.seg[2] == "getMobileNotification") {
        needVerb(call, "GET");
        if (me.notifications.empty())
            return json::object();
        auto& n = me.notifications.front();
        return { { "id", n.id }, { "type", n.type }, { "message", n.message } };
    }
    needVerb(call, "POST");
    auto nid = HttpReply::amount(call.param("notificationId"));
    auto it = std::find_if(me.notifications.begin(), me.notifications.end(), [&](auto& n) { return nid && n.id == *nid; });
    if (it == me.notifications.end())
        refuse(404, "There is no such notification");
    auto action = call.param("action");
    if (it->type == 0 && !action.empty()) {
        auto askerId = it->message.value("buddyId", std::string());
        auto* asker = s.findPlayer(askerId);
        if (action == "yes" && asker) {
            addOnce(me.buddies, askerId);
            addOnce(asker->buddies, me.profile.playerId);
            s.notify(*asker, 11, { { "buddyId", me.profile.playerId } });
        } else if (action == "no" && asker) {
            s.notify(*asker, 12, { { "buddyId", me.profile.playerId } });
        } else if (action == "block") {
            addOnce(me.blocked, askerId);
        } else if (action != "no" && action != "yes") {
            refuse(400, "The action must be yes, no or block");
        }
    }
    me.notifications.erase(it);
    return { { "success", true } };
}

json ManagementApi::purchase(Call& call)
{
    needVerb(call, "POST");
    auto& s = call.s;
    auto& me = self(call, call.seg[1]);
    if (call.seg[2] == "appleInAppPurchase")
        refuse(400, "Receipts of that store cannot be validated here");
    auto signature = call.req.get_header_value("signature");
    if (signature.empty() || m_options.storePublicKey.empty()
        || !platform::PurchaseSignature::verify(call.req.body, signature, m_options.storePublicKey))
        refuse(403, "The purchase signature is not valid");
    auto receipt = json::parse(call.req.body, nullptr, false);
    if (!receipt.is_object() || !receipt.contains("orderId") || !receipt["orderId"].is_string() || !receipt.contains("productId")
        || !receipt["productId"].is_string() || receipt["orderId"].get<std::string>().empty())
        refuse(400, "The receipt is not a purchase");
    auto productId = receipt["productId"].get<std::string>();
    auto orderId = receipt["orderId"].get<std::string>();
    if (receipt.value("purchaseState", 0) != 0)
        refuse(402, "The purchase was not completed");
    if (call.param("packageName") != productId)
        refuse(400, "The receipt is for another package");
    const json* package = nullptr;
    for (auto& p : s.chipPackages)
        if (p["code"] == productId)
            package = &p;
    if (!package)
        refuse(404, "There is no such chip package");
    if (s.orders.count(orderId))
        refuse(409, "This purchase has been credited already");
    s.orders.insert(orderId);
    me.profile.chips += (*package)["chips"].get<std::int64_t>();
    return { { "success", true }, { "orderId", orderId }, { "chips", HttpReply::decimal(me.profile.chips) } };
}

json ManagementApi::tableCall(Call& call)
{
    auto& s = call.s;
    auto& seg = call.seg;
    auto& me = *call.me;
    if (seg.size() == 2 && seg[1] == "findNearest") {
        needVerb(call, "GET");
        self(call, call.param("id"));
        auto stake = blindAmount(call.param("min"));
        TableRecord* best = nullptr;
        auto distance = [&](const TableRecord& t) { return std::fabs(std::log(double(t.table.smallBlind)) - std::log(double(std::max<std::int64_t>(stake, 1)))); };
        for (auto& [id, t] : s.tables)
            if (!t.isPrivate && !t.table.vip && !full(t) && (!best || distance(t) < distance(*best)))
                best = &t;
        // Quick play (several notches) takes the nearest stake that has a seat; the stake
        // chooser (one notch) gets that stake, on a new table when none has a seat.
        auto notches = HttpReply::amount(call.param("notches")).value_or(1);
        if (!best || (best->table.smallBlind != stake && notches <= 1))
            best = &newTable(s, stake, false, false);
        me.tableId = best->table.tableId;
        return tableReply(*best);
    }
    if (seg.size() == 2 && seg[1] == "createTable") {
        needVerb(call, "POST");
        self(call, call.param("id"));
        auto vip = call.param("vip");
        if (vip != "true" && vip != "false")
            refuse(400, "vip must be true or false");
        auto& t = newTable(s, blindAmount(call.param("blind")), vip == "true", false);
        me.tableId = t.table.tableId;
        return tableReply(t);
    }
    if (seg.size() == 2 && seg[1] == "createPrivateTable") {
        needVerb(call, "POST");
        self(call, call.param("id"));
        auto name = call.param("name");
        if (name.size() > 40)
            refuse(400, "A private table's name has at most 40 characters");
        // The dialog checks nothing: a table made without a name keeps the one it is given.
        auto& t = newTable(s, blindAmount(call.param("blind")), false, true);
        if (!name.empty())
            t.table.name = name;
        // The maker's password locks the table: anyone may join it, and everyone, the
        // maker too, gives it when sitting down.
        t.table.password = call.param("pass");
        t.locked = !t.table.password.empty();
        t.owner = me.profile.playerId;
        me.privateTableId = t.table.tableId;
        return tableReply(t);
    }
    if (seg.size() == 4 && seg[1] == "private" && (seg[3] == "validate" || seg[3] == "info")) {
        needVerb(call, "GET");
        auto* t = s.findTable(seg[2]);
        if (!t || !t->isPrivate)
            refuse(404, "This table no longer exists");
        if (seg[3] == "info")
            return tableReply(*t);
        // Joining asks for no password: the seats ask for it (the dealer checks it).
        self(call, call.param("id"));
        if (full(*t))
            refuse(409, "This table is full");
        me.privateTableId = t->table.tableId;
        return tableReply(*t);
    }
    if (seg.size() == 3) {
        auto* t = s.findTable(seg[1]);
        if (seg[2] == "join") {
            needVerb(call, "POST");
            self(call, call.param("id"));
            if (!t || t->isPrivate)
                refuse(404, "This table no longer exists");
            if (full(*t))
                refuse(409, "This table is full");
            me.tableId = t->table.tableId;
            return tableReply(*t);
        }
        if (seg[2] == "info" || seg[2] == "players") {
            needVerb(call, "GET");
            if (!t)
                refuse(404, "This table no longer exists");
            if (seg[2] == "info")
                return tableReply(*t);
            // Everyone with a seat there, bots included, in seat order.
            std::vector<const Player*> seated;
            for (auto& [id, p] : s.players)
                if (p.seatedTableId == t->table.tableId)
                    seated.push_back(&p);
            std::stable_sort(seated.begin(), seated.end(), [](auto* a, auto* b) { return a->seatNumber < b->seatNumber; });
            json players = json::array();
            for (auto* p : seated)
                players.push_back({ { "name", p->profile.name }, { "chips", HttpReply::decimal(p->atTable) }, { "playerId", p->profile.playerId } });
            return { { "tableId", t->table.tableId }, { "players", players } };
        }
    }
    refuse(404, "There is no such call");
}

json ManagementApi::leaderboard(WorldState& s, std::vector<const Player*> rows, std::size_t first, std::size_t length)
{
    (void)s;
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->profile.chips > b->profile.chips; });
    json out = json::array();
    for (std::size_t i = first - 1; i < rows.size() && out.size() < length; ++i) {
        auto* p = rows[i];
        out.push_back({ { "id", p->profile.playerId }, { "fbId", p->profile.facebookId }, { "chips", HttpReply::decimal(p->profile.chips) },
            { "name", p->profile.name }, { "rank", i + 1 }, { "country", countryCode(*p) } });
    }
    return out;
}

json ManagementApi::tablesCall(Call& call)
{
    auto& s = call.s;
    auto& seg = call.seg;
    needVerb(call, "GET");
    auto key = seg[0] + (seg.size() > 1 ? "/" + seg[1] : "");
    if (seg[0] == "tables" && seg.size() == 2 && (seg[1] == "holdEm" || seg[1] == "VIP")) {
        auto empty = call.param("empty"), fullOk = call.param("full");
        if ((empty != "true" && empty != "false") || (fullOk != "true" && fullOk != "false"))
            refuse(400, "empty and full must be true or false");
        auto minBlindText = call.param("minBlind");
        std::int64_t minBlind = minBlindText == "-1" || minBlindText.empty() ? 0 : blindAmount(minBlindText);
        json list = json::array();
        for (auto& [id, t] : s.tables) {
            if (t.isPrivate || t.table.vip != (seg[1] == "VIP") || t.table.smallBlind < minBlind)
                continue;
            if ((empty == "false" && t.seated == 0) || (fullOk == "false" && full(t)))
                continue;
            auto row = tableReply(t);
            list.push_back({ { "tableId", row["tableId"] }, { "name", row["name"] }, { "numPlayers", row["numPlayers"] },
                { "smallBlind", row["smallBlind"] }, { "bigBlind", row["bigBlind"] }, { "minBuyIn", row["minBuyIn"] },
                { "maxBuyIn", row["maxBuyIn"] }, { "vip", row["vip"] } });
        }
        return list;
    }
    if (seg[0] == "leaderboards") {
        auto first = HttpReply::amount(call.param("first")).value_or(1);
        auto length = HttpReply::amount(call.param("length")).value_or(50);
        if (first < 1 || length > 500)
            refuse(400, "first starts at 1 and length is at most 500");
        std::vector<const Player*> rows;
        if (seg.size() == 2 && seg[1] == "global") {
            for (auto& [id, p] : s.players)
                rows.push_back(&p);
        } else if (seg.size() == 3 && seg[1] == "country") {
            auto code = HttpReply::amount(seg[2]);
            if (!code)
                refuse(400, "The country is a number");
            for (auto& [id, p] : s.players)
                if (countryCode(p) == *code)
                    rows.push_back(&p);
        } else {
            refuse(404, "There is no such leaderboard");
        }
        return { { "leaderboards", leaderboard(s, rows, static_cast<std::size_t>(first), static_cast<std::size_t>(length)) } };
    }
    if (seg.size() != 1 && seg.size() != 2)
        refuse(404, "There is no such call");
    if (key == "settings/chipBannerURL")
        return { { "Settings", { { "chipBannerURL", s.rules.chipBannerURL } } } };
    if (key == "settings/isSaleOn")
        return { { "Settings", { { "isSaleOn", s.rules.isSaleOn } } } };
    if (key == "settings/isGiftSaleOn")
        return { { "Settings", { { "isGiftSaleOn", s.rules.isGiftSaleOn } } } };
    if (key == "settings/chipPackages") {
        json list = json::array();
        for (auto& p : s.chipPackages)
            list.push_back({ { "code", p["code"] }, { "chips", HttpReply::decimal(p["chips"].get<std::int64_t>()) }, { "price", p["price"] },
                { "currency", p["currency"] } });
        return { { "Settings", { { "chipPackages", list } } } };
    }
    if (key == "admin/houseLiveStats") {
        int online = 0;
        for (auto& [id, p] : s.players)
            online += s.online(p) ? 1 : 0;
        return { { "players", online } };
    }
    if (key == "admin/mobileTickerMessages") {
        json list = json::array();
        for (auto& t : s.ticker)
            list.push_back({ { "msg", t } });
        return { { "MobileTickerMessages", list } };
    }
    if (key == "server/nextlotterydraw") {
        auto left = std::max<std::int64_t>(0, call.me->nextDrawMillis - s.now());
        return { { "drawTime", (left + 999) / 1000 } };
    }
    if (key == "itemstore") {
        json list = json::array();
        for (auto& i : s.items)
            list.push_back({ { "itemID", i["itemID"] }, { "price", i["price"] }, { "unlockLevel", i["unlockLevel"] } });
        return { { "ItemStore", list } };
    }
    if (key == "giftstore")
        return { { "GiftStore", s.gifts } };
    if (key == "achievements")
        return { { "Achievements", s.achievements } };
    refuse(404, "There is no such call");
}

}
