/*
 * Checks a Table's values, the info replies it follows and the ways it joins, against a local
 * management API. A table starts either complete or with just an id and its kind, and info replies
 * dispatched by the server then fill in the amounts. Joining picks its request from the kind and
 * the id, and a 404 makes the table that asked request a new one, provided it still exists. Tests
 * that expect requests log in first, because a join started while logged out is dropped, and
 * settle before reading what was sent.
 */
#include "core/model/Table.h"

#include "core/events/GameEvent.h"
#include "core/events/TableEvent.h"
#include "core/server/Server.h"
#include "support/ManagementHarness.h"

#include <gtest/gtest.h>

using namespace pelorax;
using nlohmann::json;

namespace {

struct TableTest : ::testing::Test {
    test::ManagementHarness h;

    // Lists the recorded requests as "METHOD target" lines. The method is taken from the
    // X-HTTP-Method-Override header, so the GET and POST expected in the tests are values of that
    // header.
    std::vector<std::string> sent()
    {
        std::vector<std::string> out;
        for (auto& r : h.admin.requests())
            out.push_back(r.header("X-HTTP-Method-Override") + " " + r.target);
        return out;
    }
    // Delivers an info reply without any request behind it. Listeners run before the call returns,
    // so results can be checked straight away, with no settling.
    void info(std::string_view type, json reply) { h.server().dispatchEvent(GameEvent(type, std::move(reply))); }
};

}

TEST_F(TableTest, CompleteTablesKeepTheirTextsAndCapThePlayerCount)
{
    Table t;
    // Mind the argument order: after the id come the maximum blind, the maximum buy-in and then
    // the minimum buy-in, while the minimum blind follows the player count. The count of 12 is cut
    // to 9; the 3 given further down stays 3.
    t.initCompleteTable("t1", "200", "20000", "2000", "High", 12, "100", true, true, false, true);
    EXPECT_EQ(t.tableId, "t1");
    EXPECT_EQ(t.name, "High");
    EXPECT_EQ(t.numPlayers, 9);
    EXPECT_EQ(t.minBlindS, "100");
    EXPECT_EQ(t.maxBlindS, "200");
    EXPECT_EQ(t.minBuyInS, "2000");
    EXPECT_EQ(t.maxBuyInS, "20000");
    EXPECT_TRUE(t.isPrivate);
    EXPECT_TRUE(t.hasPassword);
    EXPECT_FALSE(t.hasSitPassword);
    EXPECT_TRUE(t.getIsVIP());
    EXPECT_DOUBLE_EQ(t.minBlind(), 100);
    EXPECT_DOUBLE_EQ(t.maxBlind(), 200);

    // Amounts beyond any machine integer stay exact as chip amounts.
    t.initCompleteTable("t2", "2", "123456789012345678901234567890", "1", "Big", 3, "1", false, false, false, false);
    // The amount has 30 digits and a double keeps about 15 to 17, so the exact value is read as a
    // ChipAmount and not through a floating-point getter.
    EXPECT_EQ(t.maxBuyInBI(), ChipAmount("123456789012345678901234567890"));
    EXPECT_EQ(t.numPlayers, 3);
}

TEST_F(TableTest, IncompleteTablesFollowInfoRepliesForTheirOwnId)
{
    // Held by a shared_ptr because the event carries the table as one, and the cases below check
    // that it is this same table.
    auto table = std::make_shared<Table>();
    table->initIncompleteTable("42", false);
    EXPECT_EQ(table->minBlind(), 0);
    EXPECT_EQ(table->minBlindBI(), 0);
    EXPECT_EQ(table->maxBuyInS, "0");

    std::vector<std::shared_ptr<Table>> heard;
    auto sub = table->on<TableEvent>(TableEvent::TABLEINFO_RECEIVED, [&](TableEvent& e) { heard.push_back(e.table); });

    // Another table's reply changes nothing and fires nothing.
    info(GameEvent::RECEIVE_TABLEINFO_PUBLIC, { { "tableId", "43" }, { "smallBlind", "5" } });
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(table->minBlindS, "0");

    struct Case {
        const char* name;
        std::string_view type;
        json reply;
        std::string minBlind;
        int players;
        bool hasPassword;
    };
    // The cases run in order on one table, so each also shows what replaces the values before it.
    // The number 42 matches the id "42", a count of 12 becomes 9, the text "3" is read as 3, and a
    // missing count goes back to 0. A non-empty text or true means a password; an empty text or no
    // key clears the flag.
    const std::vector<Case> cases {
        { "public reply, id as a number", GameEvent::RECEIVE_TABLEINFO_PUBLIC,
            { { "tableId", 42 }, { "smallBlind", 50 }, { "bigBlind", "100" }, { "minBuyIn", "1000" },
                { "maxBuyIn", "10000" }, { "numPlayers", 12 }, { "password", "secret" } },
            "50", 9, true },
        { "a private reply is taken too", GameEvent::RECEIVE_TABLEINFO_PRIVATE,
            { { "tableId", "42" }, { "smallBlind", "25" }, { "numPlayers", 4 }, { "password", true } }, "25", 4, true },
        { "an empty password", GameEvent::RECEIVE_TABLEINFO_PUBLIC,
            { { "tableId", "42" }, { "smallBlind", "25" }, { "numPlayers", "3" }, { "password", "" } }, "25", 3, false },
        { "no password", GameEvent::RECEIVE_TABLEINFO_PUBLIC, { { "tableId", "42" }, { "smallBlind", "10" } }, "10", 0,
            false },
    };
    for (const auto& c : cases) {
        heard.clear();
        info(c.type, c.reply);
        ASSERT_EQ(heard.size(), 1u) << c.name;
        EXPECT_EQ(heard[0], table) << c.name;
        EXPECT_EQ(table->minBlindS, c.minBlind) << c.name;
        EXPECT_EQ(table->numPlayers, c.players) << c.name;
        EXPECT_EQ(table->hasPassword, c.hasPassword) << c.name;
    }
    // What an info reply does not carry stays as it was.
    EXPECT_EQ(table->name, "");
    EXPECT_FALSE(table->hasSitPassword);
    EXPECT_FALSE(table->getIsVIP());

    // A table that is gone hears nothing more.
    heard.clear();
    // The events kept in heard own the table too, so they had to be cleared first; otherwise reset
    // would not destroy it.
    std::weak_ptr<Table> gone = table;
    table.reset();
    // Also proves that the table's own listening on the server does not keep it alive.
    ASSERT_TRUE(gone.expired());
    info(GameEvent::RECEIVE_TABLEINFO_PUBLIC, { { "tableId", "42" }, { "smallBlind", "1" } });
    EXPECT_TRUE(heard.empty());
}

TEST_F(TableTest, UpdateAsksForTheInfoOfItsKind)
{
    h.login("p1");
    Table pub, priv;
    // The space in the id must be escaped in the path, which gives t%201 in the request below.
    pub.initIncompleteTable("t 1", false);
    priv.initIncompleteTable("t2", true);
    pub.update();
    priv.update();
    ASSERT_TRUE(h.settle());
    auto got = sent();
    // The two requests may arrive in either order. Sorting makes the comparison stable, with
    // "private" before "t%201".
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string> { "GET /management/table/private/t2/info", "GET /management/table/t%201/info" }));
}

TEST_F(TableTest, JoiningTakesThePathOfItsKind)
{
    h.login("p1");
    struct Case {
        const char* name;
        std::function<void(Table&)> make;
        std::string request;
    };
    // A private table only asks for validation, and its request carries no password although the
    // table has one. A public table without an id asks for a new one, passing its minimum blind of
    // 100 and the VIP flag; with an id it joins by that id alone.
    const std::vector<Case> cases {
        { "private, never with a password",
            [](Table& t) { t.initCompleteTable("pt1", "2", "200", "20", "Mine", 1, "1", true, true, true, false); },
            "GET /management/table/private/pt1/validate?id=p1" },
        { "public without an id",
            [](Table& t) { t.initCompleteTable("", "200", "20000", "2000", "", 0, "100", false, false, false, true); },
            "POST /management/table/createTable?id=p1&blind=100&vip=true" },
        { "public with an id",
            [](Table& t) { t.initCompleteTable("t7", "200", "20000", "2000", "", 0, "100", false, false, false, false); },
            "POST /management/table/t7/join?id=p1" },
    };
    for (const auto& c : cases) {
        // Drops what was recorded so far, so that each case sees only its own request.
        h.forget();
        auto table = std::make_shared<Table>();
        c.make(*table);
        table->join();
        ASSERT_TRUE(h.settle()) << c.name;
        EXPECT_EQ(sent(), (std::vector<std::string> { c.request })) << c.name;
    }
}

TEST_F(TableTest, A404FallsBackToANewTableForTheTableThatAskedOnly)
{
    // This table starts its join while logged out: its request is dropped, so it is still
    // waiting when another table's join is refused.
    auto waiting = std::make_shared<Table>();
    waiting->initCompleteTable("w1", "20", "2000", "200", "", 0, "10", false, false, false, false);
    waiting->join();

    h.login("p1");
    h.admin.reply("/management/table/gone/join", R"({"code":404,"error":"Table no longer exists"})");
    // The new table is refused as well, but with 500 and not 404. That ends in TABLE_FOUND in the
    // list below, and no further fallback follows.
    h.admin.reply("/management/table/createTable", R"({"code":500,"error":"busy"})");
    auto asked = std::make_shared<Table>();
    asked->initCompleteTable("gone", "1000", "100000", "10000", "", 0, "500", false, false, false, true);
    asked->join();
    ASSERT_TRUE(h.settle());

    // The createTable request tells which table fell back: blind=500 and vip=true belong to the
    // one that asked, whereas the waiting table would have sent blind=10.
    EXPECT_EQ(sent(),
        (std::vector<std::string> {
            "POST /management/table/gone/join?id=p1", "POST /management/table/createTable?id=p1&blind=500&vip=true" }));
    auto types = h.types();
    EXPECT_EQ(types,
        (std::vector<std::string> { std::string(GameEvent::TABLE_FINDING), std::string(GameEvent::TABLE_NO_LONGER_EXISTS),
            std::string(GameEvent::TABLE_FINDING), std::string(GameEvent::TABLE_FOUND) }));
    EXPECT_EQ(h.last(GameEvent::TABLE_NO_LONGER_EXISTS)->data, "Table no longer exists");

    // Once answered, later outcomes of other requests leave both tables alone; the
    // waiting table's wait ended with the TABLE_FOUND above.
    h.forget();
    // Sent by hand to reach a table that might still be waiting. One that was would ask for a new
    // table, and the request count would no longer be 0.
    h.server().dispatchEvent(GameEvent(GameEvent::TABLE_NO_LONGER_EXISTS, "x"));
    h.server().dispatchEvent(GameEvent(GameEvent::TABLE_FOUND));
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(h.admin.count(), 0u);
}

TEST_F(TableTest, ATableDestroyedWhileJoiningNeverFallsBack)
{
    h.login("p1");
    h.admin.reply("/management/table/gone/join", R"({"code":404,"error":"gone"})");
    auto table = std::make_shared<Table>();
    table->initCompleteTable("gone", "2", "200", "20", "", 0, "1", false, false, false, false);
    table->join();
    // Destroyed after the request went out but before its reply is handled. The 404 is still
    // announced as TABLE_NO_LONGER_EXISTS, yet no table is left to ask for a new one, so a single
    // TABLE_FINDING is recorded.
    table.reset();
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(sent(), (std::vector<std::string> { "POST /management/table/gone/join?id=p1" }));
    EXPECT_EQ(h.types(),
        (std::vector<std::string> { std::string(GameEvent::TABLE_FINDING), std::string(GameEvent::TABLE_NO_LONGER_EXISTS) }));
}
