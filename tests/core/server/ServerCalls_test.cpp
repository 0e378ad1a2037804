/*
 * Drives the Server's calls one by one against scripted hosts and checks which requests arrive and
 * which events fire. Most tests pass a table of rows to run(), which clears the harness, scripts
 * the replies, makes the call, lets the loop settle and compares the outcome. The fixture logs p1
 * in first and records some hooks in the same list as the events, so their order can be checked
 * together. All rows of a test share one Server, so state such as the login or the list of games
 * carries over from row to row.
 */
#include "core/events/ChipPackageEvent.h"
#include "core/events/GameEvent.h"
#include "core/events/TableEvent.h"
#include "core/server/Server.h"
#include "support/ManagementHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace pelorax;
using nlohmann::json;

namespace {

enum class Host { Admin, TableHttps, TableHttp };

// One scripted answer. The path is written decoded and without its query: "/management/profile/p
// 2" answers a request for "/management/profile/p%202".
struct Reply {
    Host host;
    std::string path;
    std::string body;
    // Failure rows leave this at 200, because a code in the JSON body is enough to make a reply a
    // failure.
    int status { 200 };
};

// Rows are filled by position, so the two members with defaults stand last. A row that sets
// anyOrder has to write the body as well, as {} when it checks none.
struct Case {
    const char* name;
    std::function<void(Server&)> call;
    // A path without an entry is answered with an empty JSON object, which is why rows with no
    // replies still expect events with {} as data.
    std::vector<Reply> replies;
    // "GET /path?query" per request: the verb header and the target, in any order.
    std::vector<std::string> requests;
    // The events fired, in order (unless anyOrder), with their data.
    std::vector<std::pair<std::string, json>> events;
    // The body of the first request, when it matters.
    std::string body {};
    // Needed where one call leads to several requests whose replies, and so their events, may
    // arrive in a different order each time.
    bool anyOrder { false };
};

struct ServerCallsTest : ::testing::Test {
    test::ManagementHarness h;

    void SetUp() override
    {
        auto& hooks = h.server().hooks();
        // Hook calls go into h.fired under a "hook:" name, so run() compares them in sequence with
        // the events. The spin row relies on this to see the chips updated before the result is
        // fired.
        hooks.showBuddiesSent = [this](const json& data) { h.fired.push_back({ "hook:BuddiesSent", data, nullptr }); };
        hooks.setLocalPlayerChips = [this](const ChipAmount& chips) {
            h.fired.push_back({ "hook:setBigChips", toDecimalString(chips), nullptr });
        };
        // The country leaderboard rows depend on this value, which ends up in
        // /management/leaderboards/country/44.
        hooks.localPlayerCountry = [] { return 44; };
        h.login("p1", "auth-token-0001");
    }

    test::ManagementServer& server(Host host)
    {
        return host == Host::Admin ? h.admin : host == Host::TableHttps ? h.tableHttps : h.tableHttp;
    }

    // Joins the requests host by host, not by time of arrival, with the admin host first. Within
    // one host they keep the order of its own list, which the body check in run() depends on.
    std::vector<test::ManagementServer::Request> all()
    {
        std::vector<test::ManagementServer::Request> out;
        for (auto host : { Host::Admin, Host::TableHttps, Host::TableHttp })
            for (auto& r : server(host).requests())
                out.push_back(r);
        return out;
    }

    void run(const std::vector<Case>& cases)
    {
        for (const auto& c : cases) {
            // Drops the requests, events and scripted replies of the previous row, so it has to
            // come before the new replies are set. The login survives it, and rows need not log in
            // again.
            h.forget();
            for (auto& r : c.replies)
                server(r.host).reply(r.path, r.body, r.status);
            c.call(h.server());
            // A failed ASSERT leaves run() but not the test that called it: the remaining rows are
            // skipped, while the lines after run() still execute.
            ASSERT_TRUE(h.settle()) << c.name;

            auto requests = all();
            std::vector<std::string> seen;
            for (auto& r : requests) {
                EXPECT_EQ(r.method, "POST") << c.name;
                seen.push_back(r.header("X-HTTP-Method-Override") + " " + r.target);
            }
            auto expected = c.requests;
            // Sorting both sides ignores the order of the requests but not their number. A request
            // sent twice has to be listed twice, as the profile of "p 2" is in the first
            // updatePlayer row.
            std::sort(seen.begin(), seen.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(seen, expected) << c.name;
            // An empty body in a row means that the body is not checked, not that an empty one is
            // expected. For setFriends the first request has to be the POST itself, so it must
            // reach the host before the refreshes that follow it.
            if (!c.body.empty() && !requests.empty()) {
                EXPECT_EQ(requests[0].body, c.body) << c.name;
            }

            auto events = c.events;
            std::vector<std::pair<std::string, json>> fired;
            for (auto& f : h.fired)
                fired.emplace_back(f.type, f.data);
            if (c.anyOrder) {
                std::sort(events.begin(), events.end());
                std::sort(fired.begin(), fired.end());
            }
            // Type, data and number all have to match, so an unexpected extra event fails a row
            // just as a missing one does.
            EXPECT_EQ(fired, events) << c.name;
        }
    }
};

const std::string kProfile = "/management/profile/p1";

}

TEST_F(ServerCallsTest, PlayerProfileAndItems)
{
    // Text is percent-encoded on its way into the target: "p 2" becomes p%202 and "female 3"
    // becomes female%203. An empty id sends nothing at all, and a failed profile request fires no
    // event. unlockRoyalFlush reads the profile again even though its reply carries a code.
    run({
        // The player store meets "p 2" for the first time and asks for its profile itself.
        { "updatePlayer", [](Server& s) { s.updatePlayer("p 2"); },
            { { Host::Admin, "/management/profile/p 2", R"({"playerId":"p 2"})" } },
            { "GET /management/profile/p%202", "GET /management/profile/p%202" },
            { { std::string(GameEvent::RECEIVE_PLAYER), { { "playerId", "p 2" } } },
                { std::string(GameEvent::RECEIVE_PLAYER), { { "playerId", "p 2" } } } } },
        { "updatePlayer without an id", [](Server& s) { s.updatePlayer(""); }, {}, {}, {} },
        { "updatePlayer failure", [](Server& s) { s.updateMiniPlayer("p2"); },
            { { Host::Admin, "/management/profile/p2", R"({"code":500,"error":"x"})" } }, { "GET /management/profile/p2" },
            {} },
        { "updateAchievements", [](Server& s) { s.updateAchievements("p2"); },
            { { Host::Admin, "/management/profile/p2/achievements", R"({"achievements":[3,4]})" } },
            { "GET /management/profile/p2/achievements", "GET /management/profile/p2" },
            { { std::string(GameEvent::RECEIVE_ACHIEVEMENTS), { { "playerId", "p2" }, { "achievements", { 3, 4 } } } },
                { std::string(GameEvent::RECEIVE_PLAYER), json::object() } } },
        { "updateStoreItems", [](Server& s) { s.updateStoreItems("p2"); }, {},
            { "GET /management/profile/p2/storeItems" }, { { std::string(GameEvent::RECEIVE_STOREITEMS), json::object() } } },
        { "purchaseStoreItem", [](Server& s) { s.purchaseStoreItem("p2", 7); },
            { { Host::Admin, "/management/profile/p2/storeItem/buy", R"({"code":12,"error":"poor"})" } },
            // A purchase answer makes the notification handler poll.
            { "POST /management/profile/p2/storeItem/buy?itemId=7", "GET " + kProfile + "/getMobileNotification" },
            { { std::string(GameEvent::RECEIVE_PLAYERPURCHASE),
                  { { "data", { { "code", 12 }, { "error", "poor" } } }, { "itemId", 7 } } },
                { std::string(GameEvent::NOTIFICATION_GET), json::object() } } },
        // A reply that is no JSON still answers the purchase, with no reply in it.
        { "purchaseStoreItem without a usable reply", [](Server& s) { s.purchaseStoreItem("p2", 7); },
            { { Host::Admin, "/management/profile/p2/storeItem/buy", "<html>busy</html>" } },
            { "POST /management/profile/p2/storeItem/buy?itemId=7", "GET " + kProfile + "/getMobileNotification" },
            { { std::string(GameEvent::RECEIVE_PLAYERPURCHASE), { { "data", nullptr }, { "itemId", 7 } } },
                { std::string(GameEvent::NOTIFICATION_GET), json::object() } } },
        { "setPlayerImage", [](Server& s) { s.setPlayerImage("p2", "female 3"); }, {},
            { "POST /management/profile/p2/image?image=female%203" }, {} },
        { "unlockRoyalFlush", [](Server& s) { s.unlockRoyalFlush(3); },
            { { Host::Admin, kProfile + "/royalFlush/3", R"({"code":1})" } },
            { "POST " + kProfile + "/royalFlush/3", "GET " + kProfile },
            { { std::string(GameEvent::RECEIVE_PLAYER), json::object() } } },
        { "getOnlineState", [](Server& s) { s.getOnlineState("p2"); },
            { { Host::Admin, "/management/profile/p2/online", R"({"playerId":"p2","online":true})" } },
            { "GET /management/profile/p2/online" },
            { { std::string(GameEvent::ONLINE_STATE), { { "playerId", "p2" }, { "online", true } } } } },
    });
}

// Calls that change a list read it again afterwards: setFriends, removeBuddy and
// handleBuddyNotification expect their own request plus the GETs of the lists concerned.
// removeBuddy does so even when the DELETE is refused, and that refusal fires no event of its own.
TEST_F(ServerCallsTest, BuddiesFriendsMessagesAndNotifications)
{
    const json ok = json::object();
    // The same failure object shows up in two ways: getNotification passes it on in its usual
    // event, while a refused acknowledgement fires NOTIFICATION_HANDLE_FAIL with it.
    const json fail = { { "code", 3 }, { "error", "no" } };
    // The slash in "p/2" is encoded as p%2F2, so the id stays one path segment, although its reply
    // is scripted under the decoded path. An accepted acknowledgement is followed by a fetch of
    // the next notification, a refused one is not.
    run({
        { "updateBuddies", [](Server& s) { s.updateBuddies(); },
            { { Host::Admin, kProfile + "/buddies", R"({"buddies":["a"]})" },
                { Host::Admin, kProfile + "/onlineBuddies", R"({"buddies":[]})" } },
            { "GET " + kProfile + "/buddies", "GET " + kProfile + "/onlineBuddies" },
            { { std::string(GameEvent::RECEIVE_BUDDIES), { { "buddies", { "a" } } } },
                { std::string(GameEvent::RECEIVE_ONLINEBUDDIES), { { "buddies", json::array() } } } },
            {}, true },
        // The private tables follow every friends reply.
        { "updateFriends", [](Server& s) { s.updateFriends(); }, {},
            { "GET " + kProfile + "/friends", "GET " + kProfile + "/onlineFriends", "GET " + kProfile + "/privateTables" },
            { { std::string(GameEvent::RECEIVE_FRIENDS), ok }, { std::string(GameEvent::RECEIVE_ONLINEFRIENDS), ok },
                { std::string(GameEvent::RECEIVE_PRIVATETABLES), ok } },
            {}, true },
        { "setFriends", [](Server& s) { s.setFriends({ "fb1", "fb2" }); }, {},
            { "POST " + kProfile + "/friends", "GET " + kProfile + "/friends", "GET " + kProfile + "/onlineFriends",
                "GET " + kProfile + "/privateTables" },
            { { std::string(GameEvent::RECEIVE_FRIENDS), ok }, { std::string(GameEvent::RECEIVE_ONLINEFRIENDS), ok },
                { std::string(GameEvent::RECEIVE_PRIVATETABLES), ok } },
            R"({"friends":["fb1","fb2"]})", true },
        { "sendBuddyRequest", [](Server& s) { s.sendBuddyRequest("p2"); }, {},
            { "POST /management/profile/p2/buddyRequest?buddyId=p1" }, { { "hook:BuddiesSent", { { "buddyId", "p2" } } } } },
        { "removeBuddy", [](Server& s) { s.removeBuddy("p/2"); },
            { { Host::Admin, kProfile + "/buddies/p/2", fail.dump() }, { Host::Admin, kProfile + "/buddies", "{}" },
                { Host::Admin, kProfile + "/onlineBuddies", "{}" } },
            { "DELETE " + kProfile + "/buddies/p%2F2", "GET " + kProfile + "/buddies",
                "GET " + kProfile + "/onlineBuddies" },
            { { std::string(GameEvent::RECEIVE_BUDDIES), ok }, { std::string(GameEvent::RECEIVE_ONLINEBUDDIES), ok } }, {},
            true },
        { "updateMessages", [](Server& s) { s.updateMessages(); }, {}, { "GET " + kProfile + "/messages" },
            { { std::string(GameEvent::RECEIVE_MESSAGES), ok } } },
        { "updateNewMessages", [](Server& s) { s.updateNewMessages(); }, {}, { "GET " + kProfile + "/newMessages" },
            { { std::string(GameEvent::RECEIVE_NEWMESSAGES), ok } } },
        { "getNotification failure", [](Server& s) { s.getNotification(); },
            { { Host::Admin, kProfile + "/getMobileNotification", fail.dump() } },
            { "GET " + kProfile + "/getMobileNotification" }, { { std::string(GameEvent::NOTIFICATION_GET), fail } } },
        // A successful acknowledgement while the notification handler has nothing under
        // way makes it fetch the next notification at once.
        { "handleNotification", [](Server& s) { s.handleNotification("n 1"); }, {},
            { "POST " + kProfile + "/handleNotification?notificationId=n%201", "GET " + kProfile + "/getMobileNotification" },
            { { std::string(GameEvent::NOTIFICATION_HANDLE), ok }, { std::string(GameEvent::NOTIFICATION_GET), ok } } },
        { "acceptNotification failure", [](Server& s) { s.acceptNotification("n1", false); },
            { { Host::Admin, kProfile + "/handleNotification", fail.dump() } },
            { "POST " + kProfile + "/handleNotification?notificationId=n1&accept=false" },
            { { std::string(GameEvent::NOTIFICATION_HANDLE_FAIL), fail } } },
        { "handleBuddyNotification", [](Server& s) { s.handleBuddyNotification("n1", "block"); },
            { { Host::Admin, kProfile + "/buddies", "{}" }, { Host::Admin, kProfile + "/onlineBuddies", "{}" } },
            { "POST " + kProfile + "/handleNotification?notificationId=n1&action=block", "GET " + kProfile + "/buddies",
                "GET " + kProfile + "/onlineBuddies", "GET " + kProfile + "/getMobileNotification" },
            { { std::string(GameEvent::NOTIFICATION_HANDLE), ok }, { std::string(GameEvent::RECEIVE_BUDDIES), ok },
                { std::string(GameEvent::RECEIVE_ONLINEBUDDIES), ok }, { std::string(GameEvent::NOTIFICATION_GET), ok } },
            {}, true },
    });
}

// Here the content of the reply decides what is fired. A fan bonus without chips is reported as
// the number 0, chips that are given stay the text they came as, and a reply without fanBonus
// fires nothing.
TEST_F(ServerCallsTest, BonusesAndTheLottery)
{
    // A code does not silence every call. The reply with code 9 still has a fanBonus, so its chips
    // "5000" and error "used" are both reported; claimChips with code 4 stays quiet, while
    // updateLoyaltyTimer with code 4 fires its event with the error text. With an empty query the
    // claim's target still ends in a question mark.
    run({
        { "claimFanBonusChips without chips", [](Server& s) { s.claimFanBonusChips("ref=fan"); },
            { { Host::Admin, kProfile + "/claimFanBonus", R"({"fanBonus":{"success":true}})" } },
            { "POST " + kProfile + "/claimFanBonus?ref=fan" },
            { { std::string(GameEvent::FANBONUS_CLAIM), { { "chips", 0 } } } } },
        { "claimFanBonusChips with chips", [](Server& s) { s.claimFanBonusChips(""); },
            { { Host::Admin, kProfile + "/claimFanBonus",
                R"({"code":9,"fanBonus":{"chips":"5000","success":false,"error":"used"}})" } },
            { "POST " + kProfile + "/claimFanBonus?" },
            { { std::string(GameEvent::FANBONUS_CLAIM), { { "chips", "5000" }, { "error", "used" } } } } },
        { "claimFanBonusChips without fanBonus", [](Server& s) { s.claimFanBonusChips(""); }, {},
            { "POST " + kProfile + "/claimFanBonus?" }, {} },
        { "claimChips", [](Server& s) { s.claimChips("p1"); },
            { { Host::Admin, kProfile + "/lottery", R"({"chips":"2500"})" } }, { "GET " + kProfile + "/lottery" },
            { { std::string(GameEvent::LOTTERY_CLAIM), { { "chips", "2500" } } } } },
        { "claimChips without chips", [](Server& s) { s.claimChips("p1"); },
            { { Host::Admin, kProfile + "/lottery", R"({"code":4,"error":"too early"})" } },
            { "GET " + kProfile + "/lottery" }, {} },
        { "updateLoyaltyTimer", [](Server& s) { s.updateLoyaltyTimer(); }, {},
            { "POST " + kProfile + "/resetLoyaltyBonus" }, { { std::string(GameEvent::LOTTERY_RESET), json::object() } } },
        { "updateLoyaltyTimer error", [](Server& s) { s.updateLoyaltyTimer(); },
            { { Host::Admin, kProfile + "/resetLoyaltyBonus", R"({"code":4,"error":"later"})" } },
            { "POST " + kProfile + "/resetLoyaltyBonus" },
            { { std::string(GameEvent::LOTTERY_RESET), { { "error", "later" } } } } },
        { "updateNextLotteryDraw", [](Server& s) { s.updateNextLotteryDraw(); },
            { { Host::Admin, "/management/server/nextlotterydraw", R"({"drawTime":1234})" } },
            { "GET /management/server/nextlotterydraw" }, { { std::string(GameEvent::LOTTERY_UPDATE), 1234 } } },
    });
}

// Calls the server directly instead of through run(), because the target ends in the current time
// and cannot be compared with a fixed string.
TEST_F(ServerCallsTest, TheInstallRewardCheckGoesOverPlainHttpWithoutTheToken)
{
    h.server().checkMobileInstallReward("fb 9");
    ASSERT_TRUE(h.settle());
    auto requests = h.tableHttp.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    // The time has to be the last parameter: what follows this prefix is parsed as one number. The
    // id "fb 9" appears encoded as fb%209.
    const std::string prefix = "/pelorax/playerbonus/fb%209?deviceId=4&time=";
    // With a start position of 0, rfind can match only at the beginning, which makes this a
    // starts-with check. It must hold before substr() cuts the prefix off.
    ASSERT_EQ(r.target.rfind(prefix, 0), 0u) << r.target;
    auto sent = std::stoll(r.target.substr(prefix.size()));
    // Allows a minute either way around the loop's wall clock in milliseconds; a time sent in
    // seconds would miss by far.
    EXPECT_NEAR(static_cast<double>(sent), static_cast<double>(h.loop.wallMillis()), 60'000.0);
    EXPECT_EQ(r.header("X-HTTP-Method-Override"), "GET");
    EXPECT_EQ(r.headers.count("X-Auth-Token"), 0u);
    EXPECT_EQ(r.body, "{}");
    EXPECT_EQ(h.types(), (std::vector<std::string> { std::string(GameEvent::RECEIVE_MOBILEINSTALLREWARD) }));
}

TEST_F(ServerCallsTest, LobbySettingsAndCatalogues)
{
    const json ok = json::object();
    // Builds the row for a plain GET with no scripted reply: the empty object from the host is
    // expected unchanged as the event's data.
    auto simple = [&](const char* name, std::function<void(Server&)> call, std::string path, std::string_view type) {
        return Case { name, std::move(call), {}, { "GET " + path }, { { std::string(type), ok } } };
    };
    // The leaderboards unwrap their replies: the event carries the array under "leaderboards", or
    // under "friends" for the friends' board, not the object around it. updateOnlineUsers likewise
    // passes on just the players value. A reply with code 500 fires nothing for the country board.
    run({
        { "updateOnlineUsers", [](Server& s) { s.updateOnlineUsers(); },
            { { Host::Admin, "/management/admin/houseLiveStats", R"({"players":10})" } },
            { "GET /management/admin/houseLiveStats" }, { { std::string(GameEvent::ONLINE_USERS), 10 } } },
        simple("tickerData", [](Server& s) { s.tickerData(); }, "/management/admin/mobileTickerMessages",
            GameEvent::RECEIVE_TICKERDATA),
        simple("updateBuyChipsBanner", [](Server& s) { s.updateBuyChipsBanner(); },
            "/management/settings/chipBannerURL", GameEvent::RECEIVE_BUYCHIPSBANNER),
        simple("updateIsSaleOn", [](Server& s) { s.updateIsSaleOn(); }, "/management/settings/isSaleOn",
            GameEvent::RECEIVE_ISSALEON),
        simple("updateIsGiftSaleOn", [](Server& s) { s.updateIsGiftSaleOn(); }, "/management/settings/isGiftSaleOn",
            GameEvent::RECEIVE_ISGIFTSALEON),
        simple("updateChipPackages", [](Server& s) { s.updateChipPackages(); }, "/management/settings/chipPackages",
            GameEvent::RECEIVE_CHIPPACKAGES),
        simple("updateItemStore", [](Server& s) { s.updateItemStore(); }, "/management/itemstore",
            GameEvent::RECEIVE_ITEMSTORE),
        simple("updateGiftStore", [](Server& s) { s.updateGiftStore(); }, "/management/giftstore",
            GameEvent::RECEIVE_GIFTSTORE),
        simple("updateAchievementList", [](Server& s) { s.updateAchievementList(); }, "/management/achievements",
            GameEvent::RECEIVE_ACHIEVEMENTLIST),
        { "updateGlobalLeaderboard", [](Server& s) { s.updateGlobalLeaderboard(); },
            { { Host::Admin, "/management/leaderboards/global", R"({"leaderboards":[{"id":"a","rank":1}]})" } },
            { "GET /management/leaderboards/global?first=1&length=50" },
            { { std::string(GameEvent::RECEIVE_LEADERBOARD_GLOBAL), json::parse(R"([{"id":"a","rank":1}])") } } },
        { "updateFriendsLeaderboard", [](Server& s) { s.updateFriendsLeaderboard(); },
            { { Host::Admin, kProfile + "/friendsLeaderBoard", R"({"friends":[{"id":"b"}]})" } },
            { "GET " + kProfile + "/friendsLeaderBoard" },
            { { std::string(GameEvent::RECEIVE_LEADERBOARD_FRIENDS), json::parse(R"([{"id":"b"}])") } } },
        { "updateCountryLeaderboard", [](Server& s) { s.updateCountryLeaderboard(); },
            { { Host::Admin, "/management/leaderboards/country/44", R"({"leaderboards":[]})" } },
            { "GET /management/leaderboards/country/44?first=1&length=50" },
            { { std::string(GameEvent::RECEIVE_LEADERBOARD_COUNTRY), json::array() } } },
        { "updateCountryLeaderboard failure", [](Server& s) { s.updateCountryLeaderboard(); },
            { { Host::Admin, "/management/leaderboards/country/44", R"({"code":500})" } },
            { "GET /management/leaderboards/country/44?first=1&length=50" }, {} },
    });
    // The event carried the reported 10, but the getter gives 37 times as many: 10 * 37 = 370.
    EXPECT_EQ(h.server().getPlayersOnline(), 370);
    // A count sent as text counts like the number.
    run({ { "updateOnlineUsers as text", [](Server& s) { s.updateOnlineUsers(); },
        { { Host::Admin, "/management/admin/houseLiveStats", R"({"players":"12"})" } },
        { "GET /management/admin/houseLiveStats" }, { { std::string(GameEvent::ONLINE_USERS), "12" } } } });
    // The event keeps "12" as text, yet the getter counts with its number: 12 * 37 = 444.
    EXPECT_EQ(h.server().getPlayersOnline(), 444);
}

// A failed list request still fires the event of that list, with the error object as its data. A
// listener therefore has to tell an array of tables from an object with a code.
TEST_F(ServerCallsTest, TableListsAndInformation)
{
    const json list = json::parse(R"([{"tableId":"t1","numPlayers":3,"vip":false}])");
    const json fail = { { "code", 500 }, { "error", "down" } };
    // The flags are sent as empty first and full second, so (false, true) gives
    // empty=false&full=true. The minimum blind is passed on as text: "-1" stays as it is and "10
    // 000" becomes 10%20000.
    run({
        { "getHoldEmTables", [](Server& s) { s.getHoldEmTables(true, true, "-1"); },
            { { Host::Admin, "/management/tables/holdEm", list.dump() } },
            { "GET /management/tables/holdEm?empty=true&full=true&minBlind=-1" },
            { { std::string(TableEvent::RECEIVE_TABLE_DATA_HOLDEM), list } } },
        { "getVIPTables failure", [](Server& s) { s.getVIPTables(false, true, "10 000"); },
            { { Host::Admin, "/management/tables/VIP", fail.dump() } },
            { "GET /management/tables/VIP?empty=false&full=true&minBlind=10%20000" },
            { { std::string(TableEvent::RECEIVE_TABLE_DATA_VIP), fail } } },
        { "getTablePlayers", [](Server& s) { s.getTablePlayers("t 1"); },
            { { Host::Admin, "/management/table/t 1/players", R"({"players":[]})" } },
            { "GET /management/table/t%201/players" },
            { { std::string(TableEvent::RECEIVE_TABLE_PLAYERS), { { "players", json::array() } } } } },
        { "updatePrivateTables", [](Server& s) { s.updatePrivateTables(); }, {},
            { "GET " + kProfile + "/privateTables" }, { { std::string(GameEvent::RECEIVE_PRIVATETABLES), json::object() } } },
        { "getPrivateTableInfo", [](Server& s) { s.getPrivateTableInfo("t1"); }, {},
            { "GET /management/table/private/t1/info" },
            { { std::string(GameEvent::RECEIVE_TABLEINFO_PRIVATE), json::object() } } },
        { "getPublicTableInfo", [](Server& s) { s.getPublicTableInfo("t1"); }, {}, { "GET /management/table/t1/info" },
            { { std::string(GameEvent::RECEIVE_TABLEINFO_PUBLIC), json::object() } } },
    });
}

// The receipt travels unchanged as the request body, while package, currency and price go into the
// query. run() does not compare the signature header, so another purchase below is inspected by
// hand.
TEST_F(ServerCallsTest, PurchasesCarryTheReceiptAndTheSignature)
{
    // Prices are written without padding, 5 as "5" and 4.99 as "4.99". The ampersand in "tx&1" is
    // encoded, giving tx%261, so it cannot begin a new parameter. Accepted and declined differ by
    // event type alone; neither carries data.
    run({
        { "androidInAppPurchase", [](Server& s) { s.androidInAppPurchase("{\"orderId\":\"o 1\"}", "chips_1", "c2ln", 4.99, "EUR"); },
            {}, { "POST " + kProfile + "/androidInAppPurchaseNew?packageName=chips_1&local_currency=EUR&local_price=4.99" },
            { { std::string(ChipPackageEvent::IN_APP_PURCHASE_ACCEPTED), nullptr } }, "{\"orderId\":\"o 1\"}" },
        { "androidInAppPurchase declined", [](Server& s) { s.androidInAppPurchase("r", "chips_1", "c2ln", 5, "USD"); },
            { { Host::Admin, kProfile + "/androidInAppPurchaseNew", R"({"code":402,"error":"bad"})" } },
            { "POST " + kProfile + "/androidInAppPurchaseNew?packageName=chips_1&local_currency=USD&local_price=5" },
            { { std::string(ChipPackageEvent::IN_APP_PURCHASE_DECLINED), nullptr } }, "r" },
        { "appleInAppPurchase", [](Server& s) { s.appleInAppPurchase("receipt", "tx&1", "pack", 0.99, "GBP"); }, {},
            { "POST " + kProfile
                + "/appleInAppPurchase?transactionId=tx%261&packageName=pack&local_currency=GBP&local_price=0.99" },
            { { std::string(ChipPackageEvent::IN_APP_PURCHASE_ACCEPTED), nullptr } }, "receipt" },
    });
    h.forget();
    h.server().androidInAppPurchase("r", "chips_1", "c2lnbmF0dXJl", 1, "EUR");
    ASSERT_TRUE(h.settle());
    auto r = h.admin.requests().at(0);
    EXPECT_EQ(r.header("signature"), "c2lnbmF0dXJl");
    EXPECT_EQ(r.header("X-Auth-Token"), "auth-token-0001");
    EXPECT_EQ(r.header("X-HTTP-Method-Override"), "POST");
}

// The callback runs for an error code and for a reply that is no JSON. A 401 does not run it,
// because that reply ends the session instead of failing the spin.
TEST_F(ServerCallsTest, AFailedSpinIsReportedToItsCallerButNotAfterA401)
{
    struct Case {
        const char* reply;
        bool failed;
    };
    // The 401 last: it logs the player out.
    for (auto c : { Case { R"({"lucky":3})", false }, Case { R"({"code":400})", true }, Case { "<html>", true },
             Case { R"({"code":401})", false } }) {
        // Each round scripts the same path again without forget(), so the newest reply has to be
        // the one that is served.
        h.tableHttps.reply("/roulette/spin", c.reply);
        bool failed = false;
        h.server().rouletteMakeSpin(json::object(), [&] { failed = true; });
        ASSERT_TRUE(h.settle());
        EXPECT_EQ(failed, c.failed) << c.reply;
    }
}

// A successful spin hands the player's balance to the chips hook and then fires the result. A
// reply with a code does neither, even when it contains a balance, as the last row shows.
TEST_F(ServerCallsTest, TableHostEndpoints)
{
    // The balance has 24 digits, more than a 64-bit integer can hold, so squeezing it through one
    // would change the text the hook records.
    const json spin = json::parse(R"({"player":{"balance":"123456789012345678901234"},"win":5})");
    run({
        { "getMobilePacks", [](Server& s) { s.getMobilePacks("android"); },
            { { Host::TableHttps, "/api/pelorax/mobilestore/android", R"({"list":[]})" } },
            { "GET /api/pelorax/mobilestore/android" }, { { std::string(GameEvent::RECEIVE_STOREPACKS), { { "list", json::array() } } } } },
        { "loadAvailableGames", [](Server& s) { s.loadAvailableGames(); },
            { { Host::TableHttps, "/games", R"({"games":["roulette","slots"]})" } }, { "POST /games" },
            { { std::string(GameEvent::GAMES_READY), nullptr } }, "{}" },
        { "enterRouletteGame", [](Server& s) { s.enterRouletteGame(); },
            { { Host::TableHttps, "/roulette/enter", R"({"bets":[1],"themes":[]})" } }, { "POST /roulette/enter" },
            { { std::string(GameEvent::ROULETTE_READY), { { "bets", { 1 } }, { "themes", json::array() } } } }, "{}" },
        { "enterRouletteGame disabled", [](Server& s) { s.enterRouletteGame(); },
            { { Host::TableHttps, "/roulette/enter", R"({"code":503})" } }, { "POST /roulette/enter" },
            { { std::string(GameEvent::ROULETTE_DISABLED), { { "code", 503 } } } } },
        { "rouletteMakeSpin", [](Server& s) { s.rouletteMakeSpin({ { "bets", { { { "cell", "red" }, { "chips", 5 } } } } }); },
            { { Host::TableHttps, "/roulette/spin", spin.dump() } }, { "POST /roulette/spin" },
            { { "hook:setBigChips", "123456789012345678901234" }, { std::string(GameEvent::ROULETTE_SPIN_RESULT), spin } },
            R"({"bets":[{"cell":"red","chips":5}]})" },
        { "rouletteMakeSpin failure", [](Server& s) { s.rouletteMakeSpin(json::object()); },
            { { Host::TableHttps, "/roulette/spin", R"({"code":400,"player":{"balance":"1"}})" } },
            { "POST /roulette/spin" }, {} },
    });
    // Checks what the loadAvailableGames row left in the server: its list named roulette and
    // slots, but not poker.
    EXPECT_TRUE(h.server().isGameAvailable("roulette"));
    EXPECT_FALSE(h.server().isGameAvailable("poker"));
    // run() clears the hosts before each row, so only the request of the last one, the failed
    // spin, is looked at here.
    for (auto r : h.tableHttps.requests())
        EXPECT_EQ(r.header("X-Auth-Token"), "auth-token-0001");

    // A list without `games` takes every game away.
    h.tableHttps.reply("/games", "{}");
    h.server().loadAvailableGames();
    ASSERT_TRUE(h.settle());
    // Roulette was available above, so a new list replaces the old one instead of adding to it.
    EXPECT_FALSE(h.server().isGameAvailable("roulette"));
}
