/*
 * Checks how the Server frames its requests, judges replies and reports failures, rather than what
 * each endpoint asks for. The exact bytes are read from a raw socket peer; login, logout, deep
 * links and refused ids run against the harness's scripted hosts. A login gives the Server a token
 * and a player id that last until a logout or a 401 ends the session, so tests log in again after
 * a case that may have ended it. Replies arrive through the event loop, which settle() or
 * runUntil() must drive before results are read.
 */
#include "core/debug/Debug.h"
#include "core/debug/Utils.h"
#include "core/events/DebugEvent.h"
#include "core/events/GameEvent.h"
#include "core/events/RequestFailedEvent.h"
#include "core/events/TableEvent.h"
#include "core/model/Table.h"
#include "core/server/ManagementUrl.h"
#include "core/server/Server.h"
#include "platform/log/Log.h"
#include "support/ManagementHarness.h"
#include "support/NetLoopWait.h"
#include "support/NetScriptedPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace pelorax;
using nlohmann::json;

namespace {

// Starts logged out, which the test of dropped requests depends on. Tests that need a session log
// in themselves.
struct ServerFramingTest : ::testing::Test {
    test::ManagementHarness h;
};

// The header lines of a raw HTTP/1.1 request, in order, without Host and Content-Length.
std::vector<std::string> headerLines(const std::string& raw)
{
    std::vector<std::string> lines;
    // Expects a complete head. For "POST / HTTP/1.1\r\nA: 1\r\n\r\n" the loop starts at 17, behind
    // the request line, and end is 21, the line break that closes "A: 1"; after that line pos is
    // 23 and the loop stops.
    auto end = raw.find("\r\n\r\n");
    auto pos = raw.find("\r\n") + 2;
    while (pos < end) {
        auto eol = raw.find("\r\n", pos);
        auto line = raw.substr(pos, eol - pos);
        // Host changes with the port of the peer, and the content length is checked on its own, so
        // neither belongs in a row's fixed list.
        if (line.rfind("Host:", 0) != 0 && line.rfind("Content-Length:", 0) != 0)
            lines.push_back(line);
        pos = eol + 2;
    }
    return lines;
}

}

TEST_F(ServerFramingTest, EveryRequestIsAPostWithTheVerbHeaderFirstAndNothingElseOfItsOwn)
{
    // Even the row without a token needs this session, because while logged out the server sends
    // nothing but the login.
    h.login("p1", "auth-token-0001");
    struct Case {
        const char* name;
        std::function<void(Server&, const std::string& url)> send;
        std::vector<std::string> headers;
        std::string body;
    };
    // The expected headers are in wire order, with an extra one such as signature between the verb
    // and the token. A request given no body sends "{}", whereas a login sends none at all.
    // Neither the login nor the request without auth carries the token, although p1 is logged in.
    const std::vector<Case> cases {
        { "plain",
            [](Server& s, const std::string& url) { s.doRequest("GET", url, [](bool, auto&, auto&) {}); },
            { "X-HTTP-Method-Override: GET", "X-Auth-Token: auth-token-0001" }, "{}" },
        { "signature",
            [](Server& s, const std::string& url) {
                s.doRequest("POST", url, [](bool, auto&, auto&) {}, "{\"receipt\":1}", nullptr,
                    { { "signature", "c2lnbmF0dXJl" } });
            },
            { "X-HTTP-Method-Override: POST", "signature: c2lnbmF0dXJl", "X-Auth-Token: auth-token-0001" },
            "{\"receipt\":1}" },
        { "login", [](Server& s, const std::string& url) { s.doLoginRequest("GET", url, [](bool, auto&, auto&) {}); },
            { "X-HTTP-Method-Override: GET" }, "" },
        { "no auth",
            [](Server& s, const std::string& url) { s.doRequestNoAuth("GET", url, [](bool, auto&, auto&) {}); },
            { "X-HTTP-Method-Override: GET" }, "{}" },
    };
    for (const auto& c : cases) {
        test::NetScriptedPeer peer(h.loop);
        c.send(h.server(), "http://127.0.0.1:" + std::to_string(peer.port()) + "/management/x");
        // The peer is not told to answer, so the wait is for bytes: the head, the four bytes of
        // its blank line and the whole expected body.
        ASSERT_TRUE(test::runUntil(h.loop, [&] {
            auto head = peer.received().find("\r\n\r\n");
            return head != std::string::npos && peer.received().size() >= head + 4 + c.body.size();
        })) << c.name;
        const auto& raw = peer.received();
        EXPECT_EQ(raw.rfind("POST /management/x HTTP/1.1\r\n", 0), 0u) << c.name;
        EXPECT_EQ(headerLines(raw), c.headers) << c.name << "\n" << raw;
        EXPECT_EQ(raw.substr(raw.find("\r\n\r\n") + 4), c.body) << c.name;
        // The line break at the end is part of the search, so an expected length of 2 is not
        // satisfied by 20.
        EXPECT_NE(raw.find("Content-Length: " + std::to_string(c.body.size()) + "\r\n"), std::string::npos) << c.name;
    }
}

TEST_F(ServerFramingTest, NothingButTheLoginLeavesWhileLoggedOut)
{
    auto& s = h.server();
    // Covers an authenticated call, one without a token and a table search; none of the three may
    // reach a host.
    s.updateIsSaleOn();
    s.doRequestNoAuth("GET", h.tableHttp.base() + "/pelorax/playerbonus/1", [](bool, auto&, auto&) {});
    s.findTable("100", 5, false);
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(h.admin.count(), 0u);
    EXPECT_EQ(h.tableHttp.count(), 0u);
    // The finding wait starts even though its request is dropped.
    EXPECT_EQ(h.types(), (std::vector<std::string> { std::string(GameEvent::TABLE_FINDING) }));

    h.login();
    s.updateIsSaleOn();
    ASSERT_TRUE(h.settle());
    // A count of one also shows that the call dropped before the login was not kept and sent
    // later, since its target is the same.
    ASSERT_EQ(h.admin.count(), 1u);
    EXPECT_EQ(h.admin.requests()[0].target, "/management/settings/isSaleOn");
}

TEST_F(ServerFramingTest, RepliesAreJudgedByTheirJson)
{
    // Copies what the handler was given, for comparison after the loop has run. The flag ran tells
    // a handler that reported failure from one that was never called.
    struct Outcome {
        bool ran { false };
        bool success { false };
        nlohmann::json reply;
        nlohmann::json userData;
    };
    struct Case {
        const char* name;
        std::string body;
        int status;
        bool handlerRuns;
        bool success;
        bool staysLoggedIn;
        // The handler is given the parsed body; otherwise no reply.
        bool replyGiven;
    };
    // A code in the JSON outweighs the HTTP status: the text "401" ends the session even with
    // status 200, while status 401 with a plain text body is an ordinary failure and the session
    // stays. Status 500 still fails a JSON body without a code, and the handler then gets no
    // reply, although the body could be parsed.
    const std::vector<Case> cases {
        { "failure reply", R"({"code":404,"error":"Table not found"})", 404, true, false, true, true },
        { "null code", R"({"code":null,"chips":5})", 200, true, true, true, true },
        { "no code", R"({"chips":5})", 200, true, true, true, true },
        { "array", R"([{"tableId":"t1"}])", 200, true, true, true, true },
        { "401 as a number", R"({"code":401,"error":"expired"})", 401, false, false, false, false },
        { "401 as text", R"({"code":"401"})", 200, false, false, false, false },
        // What is not the API's JSON fails as a lost reply does: no reply, success false.
        { "not JSON", "<html>Bad gateway</html>", 502, true, false, true, false },
        // Refused before anything walks it: copying or writing it would recurse per level.
        { "nested 100,000 deep", "{\"code\":" + std::string(100000, '[') + std::string(100000, ']') + "}", 200, true, false, true, false },
        { "a JSON scalar", "42", 200, true, false, true, false },
        { "empty body", "", 200, true, false, true, false },
        { "401 with a text body", "Unauthorized", 401, true, false, true, false },
        { "500 with a text body", "Internal Server Error", 500, true, false, true, false },
        { "500 with JSON that is not the API's failure", R"({"chips":5})", 500, true, false, true, false },
    };
    for (const auto& c : cases) {
        // Needed for each row, since a 401 leaves the server logged out and the next request would
        // be dropped.
        h.login();
        h.admin.reply("/judge", c.body, c.status);
        Outcome out;
        h.server().doRequest("GET", h.admin.base() + "/judge",
            [&](bool success, const nlohmann::json& reply, const nlohmann::json& userData) {
                out = { true, success, reply, userData };
            },
            "{}", "mine");
        ASSERT_TRUE(h.settle()) << c.name;
        EXPECT_EQ(out.ran, c.handlerRuns) << c.name;
        EXPECT_EQ(h.server().isLoggedIn(), c.staysLoggedIn) << c.name;
        if (c.handlerRuns) {
            EXPECT_EQ(out.success, c.success) << c.name;
            // The body is parsed again only in rows that expect it back, so the malformed and the
            // deeply nested ones never reach the parser here.
            EXPECT_EQ(out.reply, c.replyGiven ? nlohmann::json::parse(c.body) : nlohmann::json()) << c.name;
            EXPECT_EQ(out.userData, "mine") << c.name;
        }
    }

    // A transport error (a peer that hangs up without a word) reaches the handler as
    // (false, none, userData).
    h.login();
    Outcome out;
    test::NetScriptedPeer peer(h.loop);
    h.server().doRequest("GET", "http://127.0.0.1:" + std::to_string(peer.port()) + "/x",
        [&](bool success, const nlohmann::json& reply, const nlohmann::json& userData) {
            out = { true, success, reply, userData };
        },
        "{}", 7);
    // Waiting for the whole head makes the hang-up a lost reply and not a failed connection.
    ASSERT_TRUE(test::runUntil(h.loop, [&] { return peer.received().find("\r\n\r\n") != std::string::npos; }));
    peer.hangUp();
    ASSERT_TRUE(h.settle());
    EXPECT_TRUE(out.ran);
    EXPECT_FALSE(out.success);
    EXPECT_TRUE(out.reply.is_null());
    EXPECT_EQ(out.userData, 7);

    // A request without a handler ignores even a 401.
    h.admin.reply("/management/profile/p1/image", R"({"code":401})");
    h.server().setPlayerImage("p1", "male1");
    ASSERT_TRUE(h.settle());
    // Shows that the request really went out; otherwise the session would survive for want of any
    // reply.
    EXPECT_EQ(h.admin.count(), 1u);
    EXPECT_TRUE(h.server().isLoggedIn());
}

TEST_F(ServerFramingTest, LoginKeepsTheTokenAndFiresSuccessThenThePlayer)
{
    std::string localId;
    h.server().hooks().setLocalPlayerId = [&](const std::string& id) { localId = id; };
    h.admin.reply("/management/mobile/login", R"({"authToken":"auth-token-0042","playerId":"p42","chips":"100"})");
    h.server().login("fb 1", "fb/token+1", "");
    ASSERT_TRUE(h.settle());

    // The registry's stores answer the login with requests of their own, sent after it.
    ASSERT_GE(h.admin.count(), 1u);
    auto req = h.admin.requests()[0];
    EXPECT_EQ(req.method, "POST");
    // Both values are encoded: "fb/token+1" becomes fb%2Ftoken%2B1, so its plus sign cannot be
    // read as a space.
    EXPECT_EQ(req.target, "/management/mobile/login?fbUsername=fb%201&fbToken=fb%2Ftoken%2B1");
    EXPECT_EQ(req.body, "");
    auto types = h.types();
    // The stores' own requests may fire more events, so just the first three are compared. The min
    // keeps resize() from padding a shorter list with empty strings.
    types.resize(std::min<std::size_t>(types.size(), 3));
    EXPECT_EQ(types,
        (std::vector<std::string> { std::string(GameEvent::LOGIN_ATTEMPT), std::string(GameEvent::LOGIN_SUCCESS),
            std::string(GameEvent::RECEIVE_PLAYER) }));
    EXPECT_EQ(h.fired[1].data, h.fired[2].data);
    EXPECT_EQ(h.fired[1].data["chips"], "100");
    EXPECT_TRUE(h.server().isLoggedIn());
    EXPECT_EQ(h.server().getLoginToken(), "auth-token-0042");
    EXPECT_EQ(h.server().getPlayerId(), "p42");
    EXPECT_EQ(localId, "p42");

    // Later requests carry the new token.
    h.forget();
    h.server().updateIsSaleOn();
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(h.admin.requests().at(0).header("X-Auth-Token"), "auth-token-0042");

    // A refused login changes nothing.
    h.forget();
    // This attempt is made while p42 is still logged in, so the session that must survive the
    // refusal is the earlier one.
    h.admin.reply("/management/mobile/login", R"({"code":500,"error":"bad token"})", 500);
    h.server().login("fb 1", "other");
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(h.types(),
        (std::vector<std::string> { std::string(GameEvent::LOGIN_ATTEMPT), std::string(GameEvent::LOGIN_FAILURE) }));
    EXPECT_EQ(h.server().getLoginToken(), "auth-token-0042");

    // Logging out clears the token and the id after LOGOUT.
    h.forget();
    h.server().logout();
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(h.admin.requests().at(0).target, "/management/logout");
    EXPECT_EQ(h.types(), (std::vector<std::string> { std::string(GameEvent::LOGOUT) }));
    EXPECT_FALSE(h.server().isLoggedIn());
    EXPECT_EQ(h.server().getLoginToken(), "");
    EXPECT_EQ(h.server().getPlayerId(), "");
}

// Puts each query through both calls that take one. The login and the bonus claim decode and
// re-encode the pairs alike, but only the login leaves out fbUsername and fbToken, which it sets
// itself.
TEST_F(ServerFramingTest, TheDeepLinkQueryIsPassedOnReEncodedWithoutTheRequestsOwnKeys)
{
    struct Case {
        std::string query;
        std::string login;
        std::string claim;
    };
    // In "a=1%262%3D3&b=c+d" the first value decodes to 1&2=3 and is encoded back to the same
    // text, while the plus is read as a space and written as %20. In the last row just the first
    // equals sign splits a pair, the empty pair and the one without a name are dropped, the broken
    // %zz is kept as the text %25zz, and flag gains an empty value.
    const std::vector<Case> cases {
        { "", "", "" },
        { "ref=fan&promo=x%20y", "&ref=fan&promo=x%20y", "ref=fan&promo=x%20y" },
        { "a=1%262%3D3&b=c+d", "&a=1%262%3D3&b=c%20d", "a=1%262%3D3&b=c%20d" },
        // A key of the login itself can no longer be replaced or repeated.
        { "fbToken=evil&fbUsername=someone&keep=1", "&keep=1", "fbToken=evil&fbUsername=someone&keep=1" },
        // Raw separators inside a value and broken escapes stay inside their value.
        { "x=a=b&&=skipped&y=%zz&flag", "&x=a%3Db&y=%25zz&flag=", "x=a%3Db&y=%25zz&flag=" },
    };
    for (const auto& c : cases) {
        h.forget();
        h.server().login("u1", "tok-0001", c.query);
        ASSERT_TRUE(h.settle());
        ASSERT_GE(h.admin.count(), 1u);
        EXPECT_EQ(h.admin.requests()[0].target, "/management/mobile/login?fbUsername=u1&fbToken=tok-0001" + c.login)
            << c.query;
    }
    h.login("p1");
    for (const auto& c : cases) {
        h.forget();
        h.server().claimFanBonusChips(c.query);
        ASSERT_TRUE(h.settle());
        ASSERT_EQ(h.admin.count(), 1u);
        EXPECT_EQ(h.admin.requests()[0].target, "/management/profile/p1/claimFanBonus?" + c.claim) << c.query;
    }
}

TEST_F(ServerFramingTest, ADeepLinkQueryTooLongForTheLoginIsDroppedAndThePlayerStillLogsIn)
{
    struct Case {
        std::size_t length;
        bool passed;
    };
    // The limit lies somewhere between these lengths. Past it the parameter is left out and not
    // cut short, and the login goes on without it.
    for (auto c : { Case { 7000, true }, Case { 100000, false } }) {
        h.forget();
        h.admin.reply("/management/mobile/login", R"({"authToken":"auth-token-0042","playerId":"p42"})");
        std::vector<std::string> warnings;
        // The sink writes to a vector that lives for one round, so it is removed as soon as the
        // loop has settled.
        int sink = platform::Log::addSink([&](platform::LogLevel level, const std::string& line) {
            if (level == platform::LogLevel::Warning)
                warnings.push_back(line);
        });
        h.server().login("u1", "tok-0001", "ref=" + std::string(c.length, 'x'));
        ASSERT_TRUE(h.settle());
        platform::Log::removeSink(sink);
        ASSERT_GE(h.admin.count(), 1u);
        auto target = h.admin.requests()[0].target;
        EXPECT_EQ(target.find("&ref=x") != std::string::npos, c.passed) << c.length;
        EXPECT_EQ(target.rfind("/management/mobile/login?fbUsername=u1&fbToken=tok-0001", 0), 0u);
        ASSERT_GE(h.types().size(), 2u);
        EXPECT_EQ(h.types()[1], GameEvent::LOGIN_SUCCESS) << c.length;
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(), [](auto& l) { return l.find("deep-link") != std::string::npos; }),
            c.passed ? 0 : 1);
    }
}

// The tokens and table passwords planted here all contain SECRET in capitals, so one search covers
// the login query, the login reply, the passwords sent for a table and the one received in the
// table list.
TEST_F(ServerFramingTest, TracesNeverCarryTokensOrPasswords)
{
    std::vector<std::string> traced;
    auto sub = Debug::addEventListener(DebugEvent::DEBUG_MESSAGE, [&](platform::Event& e) {
        if (auto* d = dynamic_cast<DebugEvent*>(&e))
            traced.push_back(d->data);
    });
    auto& s = h.server();
    s.setDebugManagementMessages(true);
    h.admin.reply("/management/mobile/login", R"({"authToken":"AUTHSECRET0002","playerId":"p1"})");
    h.admin.reply("/management/profile/p1/privateTables",
        R"({"privateTables":[{"tableId":"t1","password":"TABLESECRET05","hasPassword":true}]})");
    s.login("fb-user", "FBSECRET0001", "ref=x");
    ASSERT_TRUE(h.settle());
    s.createPrivateTable("Mine", "TABLESECRET03", 10);
    Table t;
    t.initIncompleteTable("t1", true);
    s.joinPrivateTable(t, "TABLESECRET04");
    s.updatePrivateTables();
    s.androidInAppPurchase("receipt", "chips_1", "sig", 1, "EUR");
    ASSERT_TRUE(h.settle());
    s.setDebugManagementMessages(false);

    auto ring = Utils::getDebugTrace(false);
    std::string heard;
    for (auto& line : traced)
        heard += line + "\n";
    for (const auto* text : { &ring, &heard }) {
        // The two positive checks show that the login and the table list were traced at all; an
        // empty trace would contain no secret either.
        EXPECT_NE(text->find("fbToken=***"), std::string::npos) << *text;
        EXPECT_NE(text->find("privateTables"), std::string::npos) << *text;
        EXPECT_EQ(text->find("SECRET"), std::string::npos) << *text;
    }
}

TEST_F(ServerFramingTest, AnIdNoRealOneComesNearIsNeverSentAndItsCallerHearsAFailure)
{
    h.login("p1", "auth-token-0001");
    // Both values are one byte past the limits in ManagementUrl and are built from its constants,
    // so they follow when a limit changes.
    std::string longId(ManagementUrl::kMaxSegmentBytes + 1, '7');
    std::string longQuery(ManagementUrl::kMaxValueBytes + 1, '8');
    struct Case {
        const char* name;
        std::function<void(Server&)> send;
        std::string_view answer; // the event the caller hears
    };
    bool failed = false;
    const Case cases[] = {
        { "a player id in the path", [&](Server& s) { s.updatePlayer(longId, [&] { failed = true; }); }, "" },
        { "an item bought for a player id", [&](Server& s) { s.purchaseStoreItem(longId, 3); }, GameEvent::RECEIVE_PLAYERPURCHASE },
        { "a notification id in the query", [&](Server& s) { s.handleNotification(longQuery); }, GameEvent::NOTIFICATION_HANDLE_FAIL },
    };
    for (auto& c : cases) {
        h.forget();
        failed = false;
        std::vector<std::string> warnings;
        int sink = platform::Log::addSink([&](platform::LogLevel level, const std::string& line) {
            if (level >= platform::LogLevel::Warning)
                warnings.push_back(line);
        });
        c.send(h.server());
        // Looked at before the loop runs again, the one moment at which an answer given inside the
        // call would show.
        EXPECT_TRUE(h.types().empty() && !failed) << c.name << ": answered later, never inside the call";
        // A row without an event name hears of the failure through its callback, the others
        // through the event they name.
        auto answered = [&] { return c.answer.empty() ? failed : h.last(c.answer) != nullptr; };
        EXPECT_TRUE(test::runUntil(h.loop, answered)) << c.name;
        platform::Log::removeSink(sink);
        EXPECT_EQ(h.admin.count(), 0u) << c.name;
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        EXPECT_NE(warnings[0].find("refused"), std::string::npos) << c.name;
        EXPECT_LT(warnings[0].size(), 300u) << c.name << ": the value is never logged";
    }
}

TEST_F(ServerFramingTest, AFailedRequestTellsWhoeverWaitsForItsReply)
{
    // Each call answered with a text error: its RequestFailedEvent names the reply it
    // would have fired; the calls whose own events carry a failure still fire them.
    struct Case {
        const char* name;
        std::function<void(Server&)> call;
        test::ManagementServer* host;
        std::string path;
        std::vector<std::string_view> failed;
        // What the request was about: the player id for achievements, the table id for table
        // players, and null in the other rows.
        json subject;
        std::vector<std::string> events; // besides the failure
    };
    // The last column is filled where the call's own event also reports failure. For
    // enterRouletteGame the two names differ: the failure names ROULETTE_READY, the event that did
    // not come, while ROULETTE_DISABLED is what is fired.
    const std::vector<Case> cases {
        { "updateMessages", [](Server& s) { s.updateMessages(); }, &h.admin, "/management/profile/p1/messages",
            { GameEvent::RECEIVE_MESSAGES }, nullptr, {} },
        { "tickerData", [](Server& s) { s.tickerData(); }, &h.admin, "/management/admin/mobileTickerMessages",
            { GameEvent::RECEIVE_TICKERDATA }, nullptr, {} },
        { "updateGlobalLeaderboard", [](Server& s) { s.updateGlobalLeaderboard(); }, &h.admin,
            "/management/leaderboards/global", { GameEvent::RECEIVE_LEADERBOARD_GLOBAL }, nullptr, {} },
        { "updateAchievements", [](Server& s) { s.updateAchievements("p2"); }, &h.admin,
            "/management/profile/p2/achievements", { GameEvent::RECEIVE_ACHIEVEMENTS }, "p2", {} },
        { "updatePrivateTables", [](Server& s) { s.updatePrivateTables(); }, &h.admin,
            "/management/profile/p1/privateTables", { GameEvent::RECEIVE_PRIVATETABLES }, nullptr, {} },
        { "updateOnlineUsers", [](Server& s) { s.updateOnlineUsers(); }, &h.admin, "/management/admin/houseLiveStats",
            { GameEvent::ONLINE_USERS }, nullptr, {} },
        { "getHoldEmTables", [](Server& s) { s.getHoldEmTables(true, true, "-1"); }, &h.admin,
            "/management/tables/holdEm", { TableEvent::RECEIVE_TABLE_DATA_HOLDEM }, nullptr,
            { std::string(TableEvent::RECEIVE_TABLE_DATA_HOLDEM) } },
        { "getTablePlayers", [](Server& s) { s.getTablePlayers("t1"); }, &h.admin, "/management/table/t1/players",
            { TableEvent::RECEIVE_TABLE_PLAYERS }, "t1", { std::string(TableEvent::RECEIVE_TABLE_PLAYERS) } },
        { "loadAvailableGames", [](Server& s) { s.loadAvailableGames(); }, &h.tableHttps, "/games",
            { GameEvent::GAMES_READY }, nullptr, {} },
        { "enterRouletteGame", [](Server& s) { s.enterRouletteGame(); }, &h.tableHttps, "/roulette/enter",
            { GameEvent::ROULETTE_READY }, nullptr, { std::string(GameEvent::ROULETTE_DISABLED) } },
        { "getNotification", [](Server& s) { s.getNotification(); }, &h.admin, "/management/profile/p1/getMobileNotification",
            { GameEvent::NOTIFICATION_GET }, nullptr, { std::string(GameEvent::NOTIFICATION_GET) } },
    };
    for (const auto& c : cases) {
        h.login();
        // Plain text is not the API's JSON, so the handlers see a failure without any reply, and
        // the session stays.
        c.host->reply(c.path, "Internal Server Error", 500);
        std::vector<std::pair<std::string, json>> failures;
        // Registered before the call, and its result is held in a local until the failures have
        // been compared.
        auto failed = h.server().onRequestFailed(c.failed, [&](RequestFailedEvent& e) { failures.emplace_back(e.request, e.subject); });
        c.call(h.server());
        ASSERT_TRUE(h.settle()) << c.name;
        ASSERT_EQ(failures.size(), 1u) << c.name;
        EXPECT_EQ(failures[0].first, c.failed[0]) << c.name;
        EXPECT_EQ(failures[0].second, c.subject) << c.name;
        auto types = h.types();
        // Takes out the events of the login at the start of the round. What remains must equal the
        // row's list, so a call without a failure event of its own has to leave nothing.
        std::erase_if(types, [](const std::string& t) { return t == GameEvent::LOGIN_ATTEMPT || t == GameEvent::LOGIN_SUCCESS || t == GameEvent::RECEIVE_PLAYER; });
        EXPECT_EQ(types, c.events) << c.name;
    }
}
