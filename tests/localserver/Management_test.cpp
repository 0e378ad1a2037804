#include "LocalWorld.h"

#include "platform/billing/PurchaseSignature.h"

#include <gtest/gtest.h>

using nlohmann::json;
using test::LocalWorld;

namespace {

class ManagementTest : public ::testing::Test {
protected:
    LocalWorld w;
};

TEST_F(ManagementTest, LoginNeedsATokenGraphIssuedForThatPlayer)
{
    w.world().with([](localserver::WorldState& s) { s.issueFacebookToken("tok-bob", { "fb-bob", {} }); });
    auto wrongPlayer = w.call("GET", "mobile/login?fbUsername=fb-ann&fbToken=tok-bob", {}, "");
    EXPECT_EQ(wrongPlayer.body["code"], 401);
    auto unknown = w.call("GET", "mobile/login?fbUsername=fb-ann&fbToken=made-up", {}, "");
    EXPECT_EQ(unknown.body["code"], 401);

    auto token = w.login("fb-ann");
    auto profile = w.call("GET", "profile/p1", token);
    EXPECT_EQ(profile.status, 200);
    EXPECT_EQ(profile.body["playerName"], "Ann Example");
    EXPECT_EQ(profile.body["country"], 59);
    EXPECT_EQ(profile.body["statusLevel"], 3);
    // The returning player's first login of the day carried the daily bonus.
    EXPECT_EQ(profile.body["chips"], "10100");

    // A second login ends the first session.
    auto second = w.login("fb-ann");
    EXPECT_EQ(w.call("GET", "profile/p1", token).body["code"], 401);
    EXPECT_EQ(w.call("GET", "profile/p1", second).status, 200);
}

TEST_F(ManagementTest, LoginReplyCarriesSessionProfileAndFirstVisitFlags)
{
    w.world().with([](localserver::WorldState& s) { s.issueFacebookToken("tok-new", { "fb-new", {} }); });
    auto first = w.call("GET", "mobile/login?fbUsername=fb-new&fbToken=tok-new", {}, "").body;
    EXPECT_TRUE(first.contains("newUser"));
    EXPECT_FALSE(first.contains("dailyBonusChips"));
    EXPECT_EQ(first["chips"], "1000");
    ASSERT_TRUE(first["authToken"].is_string());
    ASSERT_TRUE(first["playerId"].is_string());

    w.now += 24 * 3600 * 1000;
    auto next = w.call("GET", "mobile/login?fbUsername=fb-new&fbToken=tok-new&fanBonus=1", {}, "").body;
    EXPECT_FALSE(next.contains("newUser"));
    EXPECT_EQ(next["dailyBonusChips"]["days"], 2);
}

TEST_F(ManagementTest, TheFanBonusIsGrantedOnceWithASuccessTextThenRefusedWithItsError)
{
    auto granted = [](const json& bonus) {
        return bonus["success"].is_string() && !bonus["success"].get<std::string>().empty() && !bonus.contains("error");
    };
    auto refused = [](const json& bonus) {
        return !bonus.contains("success") && bonus["error"].is_string() && !bonus["error"].get<std::string>().empty();
    };
    // At login, with a deep-link query beside it; then claimed again while logged in.
    w.login("fb-ann");
    auto before = w.chips("p1");
    auto login = w.call("GET", "mobile/login?fbUsername=fb-ann&fbToken=graph-fb-ann&fan=1", {}, "").body;
    EXPECT_TRUE(granted(login["fanBonus"])) << login["fanBonus"].dump();
    EXPECT_EQ(login["fanBonus"]["chips"], "100000");
    EXPECT_EQ(w.chips("p1"), before + 100000);
    auto again = w.call("POST", "profile/p1/claimFanBonus?fan=1", login["authToken"]).body;
    EXPECT_TRUE(refused(again["fanBonus"])) << again.dump();
    EXPECT_EQ(w.chips("p1"), before + 100000);

    // Claimed first while logged in; then refused at the next login.
    auto token = w.login("fb-cy");
    auto claim = w.call("POST", "profile/p3/claimFanBonus?fan=1", token).body;
    EXPECT_TRUE(granted(claim["fanBonus"])) << claim.dump();
    auto later = w.call("GET", "mobile/login?fbUsername=fb-cy&fbToken=graph-fb-cy&fan=1", {}, "").body;
    EXPECT_TRUE(refused(later["fanBonus"])) << later["fanBonus"].dump();
}

TEST_F(ManagementTest, CallsWithoutSessionOrWithTheWrongVerbAreRefused)
{
    auto anonymous = w.call("GET", "profile/p1");
    EXPECT_EQ(anonymous.status, 401);
    EXPECT_EQ(anonymous.body["code"], 401);
    auto token = w.login("fb-ann");
    EXPECT_EQ(w.call("POST", "profile/p1", token).body["code"], 405);
    EXPECT_EQ(w.call("PATCH", "profile/p1", token).body["code"], 400);
    EXPECT_EQ(w.call("GET", "profile/nobody", token).body["code"], 404);
    EXPECT_EQ(w.call("GET", "no/such/call", token).body["code"], 404);
    // Another player's private calls are not open to this session.
    EXPECT_EQ(w.call("GET", "profile/p2/messages", token).body["code"], 403);
    EXPECT_EQ(w.call("GET", "logout", token).body["success"], true);
    EXPECT_EQ(w.call("GET", "profile/p1", token).body["code"], 401);
}

TEST_F(ManagementTest, BuyInMovesChipsToTheTableAndStandingUpBringsThemBack)
{
    auto token = w.login("fb-ann");
    auto join = w.call("POST", "table/t1/join?id=p1", token);
    ASSERT_EQ(join.body["tableId"], "t1");
    auto before = w.chips("p1");

    EXPECT_TRUE(w.world().buyIn("p1", 4000));
    w.world().seatedAt("t1", "p1", 4, 4000);
    EXPECT_EQ(w.call("GET", "profile/p1", token).body["chips"], std::to_string(before - 4000));
    auto players = w.call("GET", "table/t1/players", token).body["players"];
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]["chips"], "4000");

    EXPECT_FALSE(w.world().buyIn("p1", before)); // more than the account holds: nothing moves
    EXPECT_FALSE(w.world().buyIn("p1", -5));
    EXPECT_EQ(w.chips("p1"), before - 4000);

    EXPECT_EQ(w.call("GET", "profile/p1", token).body["tableId"], "t1");
    w.world().cashOut("p1", 5500); // won 1500 at the table
    auto after = w.call("GET", "profile/p1", token);
    EXPECT_EQ(after.body["chips"], std::to_string(before + 1500));
    EXPECT_EQ(after.body["tableId"], "");
    EXPECT_TRUE(w.call("GET", "table/t1/players", token).body["players"].empty());

    EXPECT_TRUE(w.world().charge("p1", 100));
    EXPECT_FALSE(w.world().charge("p1", before * 10));
    EXPECT_EQ(w.chips("p1"), before + 1400);
}

TEST_F(ManagementTest, BankAuthenticatesOnlyTheCurrentSessionAndKnowsGiftsAndBots)
{
    auto token = w.login("fb-ann");
    ASSERT_TRUE(w.world().authenticate("p1", token));
    EXPECT_FALSE(w.world().authenticate("p2", token));
    EXPECT_FALSE(w.world().authenticate("p1", "guess"));
    EXPECT_EQ(w.world().giftPrice(1), 50);
    EXPECT_FALSE(w.world().giftPrice(99));
    auto bots = w.world().botPlayers("t1");
    ASSERT_EQ(bots.size(), 1u);
    EXPECT_EQ(bots[0].playerId, "p2");
    w.world().setSeated("t2", 3);
    EXPECT_EQ(w.call("GET", "table/t2/info", token).body["numPlayers"], 3);
}

class PurchaseTest : public ManagementTest {
protected:
    std::string receipt(const std::string& orderId, const std::string& product = "chips_small")
    {
        return json { { "orderId", orderId }, { "productId", product }, { "purchaseState", 0 }, { "purchaseToken", "t" } }.dump();
    }
    LocalWorld::Reply buy(const std::string& token, const std::string& body, const std::string& signature,
        const std::string& package = "chips_small")
    {
        return w.call("POST", "profile/p1/androidInAppPurchaseNew?packageName=" + package + "&local_currency=USD&local_price=1.99", token,
            body, { { "signature", signature } });
    }
};

TEST_F(PurchaseTest, ASignedPurchaseCreditsOncePerOrderId)
{
    auto token = w.login("fb-ann");
    auto before = w.chips("p1");
    auto body = receipt("GPA.1");
    auto signature = *platform::PurchaseSignature::sign(body, w.keys().privateKeyFile);

    auto first = buy(token, body, signature);
    EXPECT_EQ(first.status, 200) << first.raw;
    EXPECT_EQ(w.chips("p1"), before + 1000);

    auto again = buy(token, body, signature);
    EXPECT_EQ(again.body["code"], 409);
    EXPECT_EQ(w.chips("p1"), before + 1000);

    auto other = receipt("GPA.2");
    EXPECT_EQ(buy(token, other, *platform::PurchaseSignature::sign(other, w.keys().privateKeyFile)).status, 200);
    EXPECT_EQ(w.chips("p1"), before + 2000);
}

TEST_F(PurchaseTest, ABadSignatureOrReceiptIsRefusedAndCreditsNothing)
{
    auto token = w.login("fb-ann");
    auto before = w.chips("p1");
    auto body = receipt("GPA.9");
    auto signature = *platform::PurchaseSignature::sign(body, w.keys().privateKeyFile);
    auto forged = receipt("GPA.9", "chips_small") + " ";
    auto unknown = receipt("GPA.10", "chips_gold");
    struct Case {
        const char* what;
        std::string body, signature, package;
        int code;
    } cases[] = {
        { "no signature", body, "", "chips_small", 403 },
        { "signature of other data", forged, signature, "chips_small", 403 },
        { "not Base64", body, "***", "chips_small", 403 },
        { "package differs from receipt", body, signature, "chips_mega", 400 },
        { "unknown product", unknown, *platform::PurchaseSignature::sign(unknown, w.keys().privateKeyFile), "chips_gold", 404 },
    };
    for (auto& c : cases) {
        auto reply = buy(token, c.body, c.signature, c.package);
        EXPECT_EQ(reply.body["code"], c.code) << c.what << ": " << reply.raw;
    }
    EXPECT_EQ(w.chips("p1"), before);
    // The refused order id is still good for its one real credit.
    EXPECT_EQ(buy(token, body, signature).status, 200);
}

TEST_F(ManagementTest, TablesAreFoundCreatedAndJoinedWithTheirRules)
{
    auto token = w.login("fb-ann");
    auto list = w.call("GET", "tables/holdEm?empty=true&full=true&minBlind=-1", token).body;
    ASSERT_TRUE(list.is_array());
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(w.call("GET", "tables/VIP?empty=true&full=true&minBlind=-1", token).body.size(), 1u);
    EXPECT_EQ(w.call("GET", "tables/holdEm?empty=true&full=true&minBlind=500", token).body.size(), 1u);

    auto nearest = w.call("GET", "table/findNearest?id=p1&min=900&notches=5", token).body;
    EXPECT_EQ(nearest["tableId"], "t2");
    auto exact = w.call("GET", "table/findNearest?id=p1&min=250&notches=1", token).body;
    EXPECT_EQ(exact["smallBlind"], "250");
    EXPECT_EQ(exact["bigBlind"], "500");

    EXPECT_EQ(w.call("POST", "table/gone/join?id=p1", token).body["code"], 404);
    EXPECT_EQ(w.call("POST", "table/t1/join?id=p2", token).body["code"], 403);

    // A locked table is joined without its password, which its seats ask for.
    auto open = w.call("GET", "table/private/x1/validate?id=p1", token).body;
    EXPECT_EQ(open["tableId"], "x1");
    EXPECT_EQ(open["password"], true); // only the flags, never the password itself
    EXPECT_EQ(open["hasPassword"], true);

    auto made = w.call("POST", "table/createPrivateTable?id=p1&blind=200&name=Mine", token).body;
    EXPECT_EQ(made["isPrivate"], true);
    auto mine = w.call("GET", "profile/p1/privateTables", token).body["privateTables"];
    EXPECT_EQ(mine.size(), 2u);
}

TEST_F(ManagementTest, LotteryPaysOncePerPeriodAndTellsTheNextDraw)
{
    auto token = w.login("fb-ann");
    auto before = w.chips("p1");
    EXPECT_EQ(w.call("GET", "server/nextlotterydraw", token).body["drawTime"], 0);
    EXPECT_EQ(w.call("GET", "profile/p1/lottery", token).body["chips"], "250");
    auto early = w.call("GET", "profile/p1/lottery", token).body;
    EXPECT_TRUE(early.contains("error"));
    EXPECT_EQ(w.call("GET", "server/nextlotterydraw", token).body["drawTime"], 3600);
    w.now += 1800 * 1000;
    EXPECT_EQ(w.call("GET", "server/nextlotterydraw", token).body["drawTime"], 1800);
    EXPECT_TRUE(w.call("POST", "profile/p1/resetLoyaltyBonus", token).body.contains("error"));
    w.now += 1800 * 1000;
    EXPECT_EQ(w.call("POST", "profile/p1/resetLoyaltyBonus", token).body, json::object());
    EXPECT_EQ(w.chips("p1"), before + 250);
}

TEST_F(ManagementTest, NotificationsQueueAndBuddyRequestsComeBackAnswered)
{
    auto ann = w.login("fb-ann");
    auto cy = w.login("fb-cy");
    auto first = w.call("GET", "profile/p1/getMobileNotification", ann).body;
    EXPECT_EQ(first["type"], 5);
    EXPECT_EQ(w.call("POST", "profile/p1/handleNotification?notificationId=" + first["id"].dump(), ann).body["success"], true);
    EXPECT_EQ(w.call("GET", "profile/p1/getMobileNotification", ann).body, json::object());
    EXPECT_EQ(w.call("POST", "profile/p1/handleNotification?notificationId=" + first["id"].dump(), ann).body["code"], 404);

    EXPECT_EQ(w.call("POST", "profile/p3/buddyRequest?buddyId=p1", ann).body["success"], true);
    auto request = w.call("GET", "profile/p3/getMobileNotification", cy).body;
    ASSERT_EQ(request["type"], 0);
    EXPECT_EQ(request["message"]["buddyId"], "p1");
    w.call("POST", "profile/p3/handleNotification?notificationId=" + request["id"].dump() + "&action=yes", cy);
    EXPECT_EQ(w.call("GET", "profile/p1/buddies", ann).body["buddies"], json::array({ "p3" }));
    EXPECT_EQ(w.call("GET", "profile/p1/getMobileNotification", ann).body["type"], 11);
    w.call("DELETE", "profile/p1/buddies/p3", ann);
    EXPECT_TRUE(w.call("GET", "profile/p3/buddies", cy).body["buddies"].empty());
}

TEST_F(ManagementTest, StoreItemsAreBoughtWithinLevelAndBalance)
{
    auto token = w.login("fb-ann");
    auto before = w.chips("p1");
    EXPECT_EQ(w.call("POST", "profile/p1/storeItem/buy?itemId=1", token).body["success"], true);
    EXPECT_EQ(w.call("POST", "profile/p1/storeItem/buy?itemId=1", token).body["code"], 409);
    EXPECT_EQ(w.call("POST", "profile/p1/storeItem/buy?itemId=2", token).body["code"], 403);
    EXPECT_EQ(w.call("POST", "profile/p1/storeItem/buy?itemId=x", token).body["code"], 404);
    EXPECT_EQ(w.chips("p1"), before - 300);
    EXPECT_EQ(w.call("GET", "profile/p1", token).body["storeItems"], json::array({ 1 }));
}

TEST_F(ManagementTest, CataloguesAndListsAnswerInTheirShapes)
{
    auto token = w.login("fb-ann");
    EXPECT_EQ(w.call("GET", "itemstore", token).body["ItemStore"][0]["itemID"], 1);
    EXPECT_EQ(w.call("GET", "giftstore", token).body["GiftStore"][0]["giftID"], 1);
    EXPECT_EQ(w.call("GET", "achievements", token).body["Achievements"][0]["name"], "First Hand");
    EXPECT_TRUE(w.call("GET", "settings/isSaleOn", token).body["Settings"].contains("isSaleOn"));
    auto global = w.call("GET", "leaderboards/global?first=1&length=2", token).body["leaderboards"];
    ASSERT_EQ(global.size(), 2u);
    EXPECT_EQ(global[0]["id"], "p3");
    EXPECT_EQ(global[0]["rank"], 1);
    EXPECT_EQ(w.call("GET", "leaderboards/country/59?first=1&length=50", token).body["leaderboards"].size(), 2u);
    EXPECT_EQ(w.call("GET", "profile/p1/onlineFriends", token).body["friends"], json::array({ "p2" }));
    auto messages = w.call("GET", "profile/p1/messages", token).body["messages"];
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["imageURL"], w.servers().imageRoot() + "inbox/hello.png");
    // Reading the inbox leaves its new-marks: the next opening shows them again.
    EXPECT_EQ(w.call("GET", "profile/p1/messages", token).body["messages"][0]["new"], true);
    EXPECT_EQ(w.call("GET", "profile/p1/newMessages", token).body["messages"].size(), 1u);
}

TEST_F(ManagementTest, MalformedRequestsGetAnErrorAndTheServerCarriesOn)
{
    auto token = w.login("fb-ann");
    struct Case {
        const char* verb;
        std::string path, body;
    } cases[] = {
        { "GET", "table/findNearest?id=p1&min=lots&notches=5", "{}" },
        { "GET", "table/findNearest?id=p1&min=99999999999999999999999&notches=5", "{}" },
        { "POST", "table/createTable?id=p1&blind=100&vip=maybe", "{}" },
        { "POST", "profile/p1/friends", "{not json" },
        { "POST", "profile/p1/friends", R"({"friends":[1,2]})" },
        { "GET", "tables/holdEm?empty=1&full=true&minBlind=-1", "{}" },
        { "GET", "leaderboards/country/abc", "{}" },
        { "POST", "profile/p1/handleNotification?notificationId=-1", "{}" },
        { "GET", "profile/%2e%2e/%00", "{}" },
        { "POST", "profile/p1/image?image=../../etc", "{}" },
    };
    for (auto& c : cases) {
        auto reply = w.call(c.verb, c.path, token, c.body);
        EXPECT_GE(reply.status, 400) << c.path;
        EXPECT_TRUE(reply.body.is_object() && reply.body.contains("code") && reply.body.contains("error")) << c.path << ": " << reply.raw;
    }
    EXPECT_EQ(w.call("GET", "profile/p1", token).status, 200);
}


// A seed where Bob, a bot, keeps his seat at t1 and Dee, a bot, declines buddy requests.
json seatedSeed()
{
    auto seed = LocalWorld::seed();
    seed["players"][1]["tableId"] = "t1";
    seed["players"][1]["tableChips"] = 3000;
    seed["players"].push_back({ { "playerId", "p4" }, { "facebookId", "fb-dee" }, { "name", "Dee Example" }, { "bot", true },
        { "online", true }, { "buddyAnswer", "no" }, { "achievements", json::array({ 1 }) } });
    return seed;
}

TEST(ManagementSeats, TheTablesPlayersAndProfilesFollowTheDealersSeats)
{
    LocalWorld w(seatedSeed());
    auto token = w.login("fb-ann");
    auto players = [&](const std::string& table) { return w.call("GET", "table/" + table + "/players", token).body["players"]; };
    auto tableOf = [&](const std::string& id) { return w.call("GET", "profile/" + id, token).body["tableId"]; };

    // Bob sits at t1 from the start, and the dealer is offered him there first.
    EXPECT_EQ(w.call("GET", "table/t1/info", token).body["numPlayers"], 1);
    EXPECT_EQ(players("t1"), json::array({ json { { "name", "Bob Example" }, { "chips", "3000" }, { "playerId", "p2" } } }));
    EXPECT_EQ(tableOf("p2"), "t1");
    auto atT1 = w.world().botPlayers("t1");
    ASSERT_EQ(atT1.size(), 2u);
    EXPECT_EQ(atT1[0].playerId, "p2");
    EXPECT_EQ(atT1[0].tableChips, 3000);
    auto atT2 = w.world().botPlayers("t2");
    ASSERT_EQ(atT2.size(), 1u);
    EXPECT_EQ(atT2[0].playerId, "p4");

    // Seats as the dealer gives them: in seat order, with the stacks last told, a bot the
    // dealer named itself included.
    w.world().seatedAt("t1", "p2", 6, 3000);
    ASSERT_TRUE(w.world().buyIn("p1", 2000));
    w.world().seatedAt("t1", "p1", 2, 2000);
    w.world().seatedAt("t1", "bot-t1-1", 4, 2500);
    w.world().seatedAt("t1", "p2", 6, 3400);
    std::vector<std::string> order;
    for (auto& p : players("t1"))
        order.push_back(p["playerId"]);
    EXPECT_EQ(order, (std::vector<std::string> { "p1", "bot-t1-1", "p2" }));
    EXPECT_EQ(players("t1")[2]["chips"], "3400");
    EXPECT_EQ(tableOf("p1"), "t1");
    auto guest = w.call("GET", "profile/bot-t1-1", token).body;
    EXPECT_EQ(guest["tableId"], "t1");
    EXPECT_EQ(guest["playerName"], "Guest 1");

    // Standing up takes the table out of the profile and the player off the list.
    w.world().leftSeat("t1", "bot-t1-1");
    w.world().cashOut("p1", 2000);
    w.world().leftSeat("t2", "p2"); // not his table: nothing changes
    EXPECT_EQ(players("t1").size(), 1u);
    EXPECT_EQ(tableOf("bot-t1-1"), "");
    EXPECT_EQ(tableOf("p1"), "");
    EXPECT_EQ(tableOf("p2"), "t1");

    // A seat at a private table is the profile's private table.
    w.world().seatedAt("x1", "p4", 1, 1000);
    auto dee = w.call("GET", "profile/p4", token).body;
    EXPECT_EQ(dee["privateTableId"], "x1");
    EXPECT_EQ(dee["tableId"], "");
}

TEST(ManagementSeats, AFirstWonHandUnlocksItsAchievementOnceWithANotification)
{
    LocalWorld w(seatedSeed());
    auto token = w.login("fb-ann");
    auto next = [&] { return w.call("GET", "profile/p1/getMobileNotification", token).body; };
    auto seeded = next();
    w.call("POST", "profile/p1/handleNotification?notificationId=" + seeded["id"].dump(), token);
    EXPECT_EQ(next(), json::object());

    w.world().wonHand("p1");
    w.world().wonHand("p1");
    auto unlocked = next();
    EXPECT_EQ(unlocked["type"], 3);
    EXPECT_EQ(unlocked["message"], (json { { "achievementId", 1 } }));
    EXPECT_EQ(w.call("GET", "profile/p1/achievements", token).body["achievements"], json::array({ 1 }));
    w.call("POST", "profile/p1/handleNotification?notificationId=" + unlocked["id"].dump(), token);
    EXPECT_EQ(next(), json::object());

    // One who holds it already hears nothing.
    w.world().wonHand("p4");
    w.world().with([](localserver::WorldState& s) { EXPECT_TRUE(s.findPlayer("p4")->notifications.empty()); });
}

TEST(ManagementSeats, BotsAnswerBuddyRequestsAfterAWhile)
{
    LocalWorld w(seatedSeed());
    auto token = w.login("fb-ann");
    auto next = [&] { return w.call("GET", "profile/p1/getMobileNotification", token).body; };
    auto ack = [&](const json& n) { w.call("POST", "profile/p1/handleNotification?notificationId=" + n["id"].dump(), token); };
    ack(next());

    for (auto bot : { "p2", "p4", "p2" })
        EXPECT_EQ(w.call("POST", std::string("profile/") + bot + "/buddyRequest?buddyId=p1", token).body["success"], true);
    w.now += 3999;
    EXPECT_EQ(next(), json::object());
    w.now += 1;
    auto accepted = next();
    EXPECT_EQ(accepted["type"], 11);
    EXPECT_EQ(accepted["message"]["buddyId"], "p2");
    EXPECT_EQ(w.call("GET", "profile/p1/buddies", token).body["buddies"], json::array({ "p2" }));
    ack(accepted);
    auto declined = next();
    EXPECT_EQ(declined["type"], 12);
    EXPECT_EQ(declined["message"]["buddyId"], "p4");
    ack(declined);
    // One answer per request however often it was asked, and no request waits on a bot.
    EXPECT_EQ(next(), json::object());
    EXPECT_EQ(w.call("GET", "profile/p4/buddies", token).body["buddies"], json::array());
    w.world().with([](localserver::WorldState& s) { EXPECT_TRUE(s.findPlayer("p2")->notifications.empty()); });
}

TEST(ManagementSeats, PrivateTablesTellTheLockFromTheSeatPassword)
{
    auto seed = LocalWorld::seed();
    seed["tables"].push_back({ { "tableId", "x2" }, { "name", "Quiet" }, { "smallBlind", 100 }, { "private", true }, { "owner", "p2" },
        { "sitPassword", "river" } });
    seed["tables"].push_back({ { "tableId", "x3" }, { "name", "Open" }, { "smallBlind", 100 }, { "private", true }, { "owner", "p1" } });
    LocalWorld w(seed);
    auto token = w.login("fb-ann");
    auto made = w.call("POST", "table/createPrivateTable?id=p1&blind=500&name=Mine&pass=secret", token);
    auto plain = w.call("POST", "table/createPrivateTable?id=p1&blind=500&name=Plain", token).body;
    EXPECT_EQ(plain["password"], false);
    EXPECT_EQ(plain["hasPassword"], false);
    auto unnamed = w.call("POST", "table/createPrivateTable?id=p1&blind=500&name=", token).body;
    EXPECT_EQ(unnamed["name"].get<std::string>().rfind("Private Table ", 0), 0u) << unnamed.dump();
    auto listed = w.call("GET", "profile/p1/privateTables", token);
    std::map<std::string, std::pair<bool, bool>> flags; // lock, seat password
    for (auto& t : listed.body["privateTables"])
        flags[t["name"]] = { t["password"].get<bool>(), t["hasPassword"].get<bool>() };
    EXPECT_EQ(flags["Ann's"], std::make_pair(true, true));
    EXPECT_EQ(flags["Quiet"], std::make_pair(false, true));
    EXPECT_EQ(flags["Open"], std::make_pair(false, false));
    EXPECT_EQ(flags["Mine"], std::make_pair(true, true)); // the maker's password locks it and guards the seats
    for (auto secret : { "felt", "river", "secret" }) {
        EXPECT_EQ(listed.raw.find(secret), std::string::npos) << secret;
        EXPECT_EQ(made.raw.find(secret), std::string::npos) << secret;
    }

    // Joining asks for no password; the seat password is the dealer's.
    struct Case {
        const char* path;
        int code; // 0: joined
    } cases[] = { { "x1/validate?id=p1", 0 }, { "x1/validate?id=p1&pass=wrong", 0 }, { "x2/validate?id=p1", 0 },
        { "x3/validate?id=p1", 0 }, { "t1/validate?id=p1", 404 } };
    for (auto& c : cases) {
        auto reply = w.call("GET", std::string("table/private/") + c.path, token).body;
        EXPECT_EQ(reply.value("code", 0), c.code) << c.path << ": " << reply.dump();
    }
    std::map<std::string, std::string> seatPasswords;
    for (auto& t : w.world().tables())
        seatPasswords[t.name] = t.password;
    EXPECT_EQ(seatPasswords["Quiet"], "river");
    EXPECT_EQ(seatPasswords["Mine"], "secret");
    EXPECT_EQ(seatPasswords["Ann's"], "felt");
    EXPECT_EQ(seatPasswords["Plain"], "");
}

}
