#include "LocalWorld.h"

#include "localserver/http/RouletteGame.h"

#include <gtest/gtest.h>

using nlohmann::json;
using test::LocalWorld;
using Host = LocalWorld::Host;

namespace {

class HostsTest : public ::testing::Test {
protected:
    LocalWorld w;
    LocalWorld::Reply table(const std::string& path, const std::string& token, const std::string& body = "{}")
    {
        return w.post(Host::Table, path, body, "application/json", { { "X-HTTP-Method-Override", "POST" }, { "X-Auth-Token", token } });
    }
};

TEST(RouletteGameTest, TheFieldsBetsPayThirtySixOverTheirNumbers)
{
    localserver::RouletteGame game;
    EXPECT_EQ(game.combos().size(), 157u);
    auto reply = game.enterReply();
    auto& level = reply["themes"][0];
    EXPECT_EQ(level["id"], 1);
    EXPECT_EQ(level["cells"].size(), 37u);
    std::map<std::string, int> idOf;
    for (auto& c : level["combos"])
        idOf[c["table_ids"].get<std::string>()] = c["id"].get<int>();
    ASSERT_TRUE(idOf.count("1,2,3,37"));
    ASSERT_TRUE(idOf.count("1,3,5,7,9,12,14,16,18,19,21,23,25,27,30,32,34,36"));
    ASSERT_TRUE(idOf.count("32,33,35,36"));
    EXPECT_EQ(idOf.size(), 157u); // no two combos cover the same numbers

    struct Case {
        std::string ids;
        int lucky;
        std::int64_t back;
    } cases[] = {
        { "17", 17, 3600 }, { "17", 18, 0 }, { "1,37", 37, 1800 }, { "1,2,37", 2, 1200 }, { "1,2,3,37", 37, 900 },
        { "1,2,3,4,5,6", 6, 600 }, { "1,2,3,4,5,6,7,8,9,10,11,12", 12, 300 },
        { "1,3,5,7,9,12,14,16,18,19,21,23,25,27,30,32,34,36", 37, 0 }, { "2,4,6,8,10,12,14,16,18,20,22,24,26,28,30,32,34,36", 36, 200 },
    };
    for (auto& c : cases) {
        auto outcome = game.settle({ { idOf[c.ids], 100 } }, c.lucky);
        EXPECT_EQ(outcome.win, c.back) << c.ids << " on " << c.lucky;
        EXPECT_EQ(outcome.stake, 100);
    }
}

TEST_F(HostsTest, RouletteSpinMovesTheBalanceByStakeAndWinnings)
{
    auto token = w.login("fb-ann");
    auto enter = table("/roulette/enter", token).body;
    ASSERT_TRUE(enter["bets"].is_array());
    int seven = 0, red = 0;
    for (auto& c : enter["themes"][0]["combos"]) {
        if (c["table_ids"] == "7")
            seven = c["id"];
        if (c["table_ids"] == "1,3,5,7,9,12,14,16,18,19,21,23,25,27,30,32,34,36")
            red = c["id"];
    }
    auto before = w.chips("p1");
    json bet = { { "id", 1 }, { "bets", { { std::to_string(seven), "100" }, { std::to_string(red), "200" } } } };
    w.lucky = 7;
    auto won = table("/roulette/spin", token, bet.dump()).body;
    EXPECT_EQ(won["lucky"], 7);
    EXPECT_EQ(won["win"], "4000");
    EXPECT_EQ(won["played"][std::to_string(red)], "400");
    EXPECT_EQ(won["player"]["balance"], std::to_string(before - 300 + 4000));
    w.lucky = 37;
    auto lost = table("/roulette/spin", token, bet.dump()).body;
    EXPECT_EQ(lost["win"], "0");
    EXPECT_EQ(w.chips("p1"), before + 3700 - 300);

    json tooMuch = { { "id", 1 }, { "bets", { { "1", std::to_string(before * 10) } } } };
    EXPECT_EQ(table("/roulette/spin", token, tooMuch.dump()).body["code"], 402);
    for (auto body : { "{}", "[]", "nonsense", R"({"id":1,"bets":{"999":"5"}})", R"({"id":1,"bets":{"1":"0"}})",
             R"({"id":1,"bets":{"1":"-5"}})", R"({"id":2,"bets":{"1":"5"}})", R"({"id":1,"bets":{"1":"99999999999999999999"}})" })
        EXPECT_EQ(table("/roulette/spin", token, body).status, 400) << body;
    EXPECT_EQ(table("/roulette/spin", "wrong", bet.dump()).body["code"], 401);
    EXPECT_EQ(w.chips("p1"), before + 3400);
}

TEST_F(HostsTest, StoreListGamesAndTheInstallRewardOnce)
{
    auto token = w.login("fb-ann");
    auto store = table("/api/pelorax/mobilestore/android", token).body;
    ASSERT_EQ(store["list"].size(), 1u);
    EXPECT_EQ(store["list"][0]["code"], "chips_small");
    EXPECT_EQ(table("/games", token).body["games"], json::array({ "roulette" }));

    auto before = w.chips("p1");
    auto reward = [&](const std::string& who) {
        return w.post(Host::TablePlain, "/pelorax/playerbonus/" + who + "?deviceId=4&time=1", "{}", "application/json",
            { { "X-HTTP-Method-Override", "GET" }, { "X-Auth-Token", token } });
    };
    EXPECT_EQ(reward("fb-ann").body["reward"], true);
    EXPECT_EQ(reward("fb-ann").body["reward"], false);
    EXPECT_EQ(reward("fb-bob").body["code"], 403);
    // As the client sends it: no session token over plain HTTP. The logged-in player of
    // that Facebook id is known; one who is not logged in is not.
    auto withoutToken = [&](const std::string& who) {
        return w.post(Host::TablePlain, "/pelorax/playerbonus/" + who + "?deviceId=4&time=1", "{}", "application/json",
            { { "X-HTTP-Method-Override", "GET" } });
    };
    EXPECT_EQ(withoutToken("fb-ann").body["reward"], false);
    EXPECT_EQ(withoutToken("fb-bob").body["code"], 403);
    EXPECT_EQ(w.chips("p1"), before + 500);
}

TEST_F(HostsTest, GraphDeviceLoginIsApprovedAfterItsWait)
{
    auto start = w.post(Host::Graph, "/device/login", "access_token=app%7Ctoken&scope=public_profile,email", "application/x-www-form-urlencoded").body;
    ASSERT_TRUE(start["code"].is_string());
    EXPECT_EQ(start["verification_uri"], w.servers().graphUrl() + "/device");
    auto status = [&] {
        return w.post(Host::Graph, "/device/login_status", "access_token=app%7Ctoken&code=" + start["code"].get<std::string>(),
            "application/x-www-form-urlencoded");
    };
    EXPECT_EQ(status().body["error"]["error_subcode"], 1349174);
    w.now += 2000;
    auto approved = status().body;
    ASSERT_TRUE(approved["access_token"].is_string()) << approved.dump();
    auto token = approved["access_token"].get<std::string>();
    EXPECT_EQ(status().status, 400); // a code gives one token

    auto me = w.get(Host::Graph, "/me?fields=id,permissions&access_token=" + token).body;
    EXPECT_EQ(me["id"], "fb-ann");
    EXPECT_EQ(w.get(Host::Graph, "/v2.12/me/permissions?access_token=" + token).body["data"].size(), 2u);
    // Friends need the friends permission.
    EXPECT_TRUE(w.get(Host::Graph, "/v2.12/me/friends?fields=installed,first_name&access_token=" + token).body["data"].empty());
    EXPECT_EQ(w.get(Host::Graph, "/me?access_token=bad").body["error"]["code"], 190);

    // The token logs in to the management API.
    auto login = w.call("GET", "mobile/login?fbUsername=fb-ann&fbToken=" + token, {}, "");
    EXPECT_EQ(login.body["playerId"], "p1");

    w.world().with([&](localserver::WorldState& s) { s.facebookToken(token)->permissions.push_back("user_friends"); });
    auto friends = w.get(Host::Graph, "/v2.12/me/friends?fields=installed,first_name&access_token=" + token).body["data"];
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0]["id"], "fb-bob");
    EXPECT_EQ(friends[0]["first_name"], "Bob");
}

TEST_F(HostsTest, PicturesAreGeneratedPngs)
{
    for (auto [host, path] : { std::pair { Host::Graph, "/fb-ann/picture?type=large" }, { Host::Content, "/images/pelorax/flags/59.png" },
             { Host::Content, "/images/pelorax/wealth/watch.png" }, { Host::Content, "/images/pelorax/inbox/hello.png" } }) {
        auto reply = w.get(host, path);
        EXPECT_EQ(reply.status, 200) << path;
        EXPECT_EQ(reply.raw.substr(0, 8), std::string("\x89PNG\r\n\x1a\n")) << path;
    }
    EXPECT_EQ(w.get(Host::Content, "/images/pelorax/flags/../../x.png").status, 404);
}

TEST(AchievementTexts, ComeByDecimalKeyOrByPositionAtTheAddressTheClientIsGiven)
{
    for (bool asList : { false, true }) {
        auto seed = LocalWorld::seed();
        seed["achievements"].push_back({ { "achievementID", 2 }, { "name", "Full House" }, { "description", "Win with a full house." } });
        seed["rules"]["achievementTextsAsList"] = asList;
        LocalWorld w(seed);
        // The client's setting names the host; the file's path is fixed.
        auto host = w.servers().describe()["settings"]["achievementTextsHost"].get<std::string>();
        EXPECT_EQ(host, w.servers().contentHost());
        httplib::Client client("http://" + host);
        auto reply = client.Get("/JSON/achievText.json");
        ASSERT_TRUE(reply);
        auto texts = json::parse(reply->body, nullptr, false);
        if (asList) {
            EXPECT_EQ(texts["title"], json::array({ "First Hand", "", "Full House" }));
            EXPECT_EQ(texts["achiev"][2], "Win with a full house.");
        } else {
            EXPECT_EQ(texts["title"], (json { { "0", "First Hand" }, { "2", "Full House" } }));
            EXPECT_EQ(texts["achiev"]["0"], "Play a hand.");
        }
    }
}

TEST(ClosedRoulette, RefusesTheEnterAndTheSpinWhileTheGameStaysListed)
{
    auto seed = LocalWorld::seed();
    seed["rules"]["rouletteClosed"] = true;
    LocalWorld w(seed);
    auto token = w.login("fb-ann");
    auto table = [&](const std::string& path, const std::string& body) {
        return w.post(Host::Table, path, body, "application/json", { { "X-HTTP-Method-Override", "POST" }, { "X-Auth-Token", token } });
    };
    auto before = w.chips("p1");
    auto enter = table("/roulette/enter", "{}");
    EXPECT_EQ(enter.status, 503);
    EXPECT_EQ(enter.body["code"], 503);
    EXPECT_TRUE(enter.body["error"].is_string());
    EXPECT_EQ(table("/roulette/spin", R"({"id":1,"bets":{"1":"100"}})").body["code"], 503);
    EXPECT_EQ(table("/games", "{}").body["games"], json::array({ "roulette" }));
    EXPECT_EQ(w.chips("p1"), before);
}

TEST_F(HostsTest, SupportFormsAreRecordedAndIncompleteOnesRefused)
{
    auto ticket = "data%5BTicket%5D%5Bdepartment%5D=Purchases&data%5BTicket%5D%5Bsubject%5D=Hi&data%5BTicket%5D%5Bfrom%5D=a%40b.com"
                  "&data%5BTicket%5D%5Bmessage%5D=Help&data%5BTicket%5D%5BplayerId%5D=p1&data%5BTicket%5D%5Bgame_id%5D=1";
    auto reply = w.post(Host::Support, "/tickets/add/", ticket, "application/x-www-form-urlencoded");
    EXPECT_EQ(reply.status, 200);
    auto report = "data%5BReport%5D%5Breporter_id%5D=p1&data%5BReport%5D%5Breportee_id%5D=p2&data%5BReport%5D%5Bcomment%5D=Rude"
                  "&data%5BReport%5D%5Bcategory%5D=Language&data%5BReport%5D%5Bemail%5D=a%40b.com&data%5BReport%5D%5Bgame_id%5D=1"
                  "&data%5BReport%5D%5Btable_id%5D=t1";
    EXPECT_EQ(w.post(Host::Support, "/reports/add/", report, "application/x-www-form-urlencoded").status, 200);
    EXPECT_EQ(w.post(Host::Support, "/reports/add/", "data%5BReport%5D%5Bcomment%5D=x", "application/x-www-form-urlencoded").status, 400);
    // Sent while logged out, the ticket has an empty player id; it is taken all the same.
    std::string loggedOut = ticket;
    loggedOut.replace(loggedOut.find("playerId%5D=p1"), 14, "playerId%5D=");
    EXPECT_EQ(w.post(Host::Support, "/tickets/add/", loggedOut, "application/x-www-form-urlencoded").status, 200);
    w.world().with([](localserver::WorldState& s) {
        ASSERT_EQ(s.tickets.size(), 2u);
        EXPECT_EQ(s.tickets[0]["department"], "Purchases");
        ASSERT_EQ(s.reports.size(), 1u);
        EXPECT_EQ(s.reports[0]["table_id"], "t1");
    });
    // What was recorded can be read back.
    auto tickets = w.get(Host::Support, "/tickets/").body["tickets"];
    ASSERT_EQ(tickets.size(), 2u);
    EXPECT_EQ(tickets[0]["from"], "a@b.com");
    EXPECT_EQ(tickets[1]["playerId"], "");
    EXPECT_EQ(w.get(Host::Support, "/reports/").body["reports"][0]["reportee_id"], "p2");
}

}
