#include "core/events/GameEvent.h"
#include "core/events/HouseEvent.h"
#include "core/model/Table.h"
#include "core/server/Server.h"
#include "support/ManagementHarness.h"

#include <gtest/gtest.h>

using namespace pelorax;
using nlohmann::json;

namespace {

struct ServerTablesTest : ::testing::Test {
    test::ManagementHarness h;
    void SetUp() override { h.login("p1"); }

    std::vector<std::string> targets()
    {
        std::vector<std::string> out;
        for (auto& r : h.admin.requests())
            out.push_back(r.header("X-HTTP-Method-Override") + " " + r.target);
        return out;
    }
};

const std::string FINDING(GameEvent::TABLE_FINDING);
const std::string FOUND(GameEvent::TABLE_FOUND);
const std::string GONE(GameEvent::TABLE_NO_LONGER_EXISTS);
const std::string JOINING(HouseEvent::TABLE_JOINING);

}

TEST_F(ServerTablesTest, FindingRequestsAndTheirUrls)
{
    struct Case {
        const char* name;
        std::function<void(Server&)> call;
        std::string request;
        json findingData;
    };
    const std::vector<Case> cases {
        { "findTable", [](Server& s) { s.findTable("1000", 5, false); },
            "GET /management/table/findNearest?id=p1&min=1000&notches=5",
            { { "notifyUser", false }, { "minBlind", "1000" } } },
        { "findTable vip is not sent", [](Server& s) { s.findTable("1000", 5, true); },
            "GET /management/table/findNearest?id=p1&min=1000&notches=5",
            { { "notifyUser", false }, { "minBlind", "1000" } } },
        { "createPublicTable", [](Server& s) { s.createPublicTable("500"); },
            "POST /management/table/createTable?id=p1&blind=500&vip=false", nullptr },
        { "createPublicTable vip", [](Server& s) { s.createPublicTable("500", true); },
            "POST /management/table/createTable?id=p1&blind=500&vip=true", nullptr },
        { "createPrivateTable", [](Server& s) { s.createPrivateTable("Friday & co", "", 250); },
            "POST /management/table/createPrivateTable?id=p1&blind=250&name=Friday%20%26%20co", nullptr },
        { "createPrivateTable with a password", [](Server& s) { s.createPrivateTable("t", "pa ss&x=1", ChipAmount("123456789012345678901")); },
            "POST /management/table/createPrivateTable?id=p1&blind=123456789012345678901&name=t&pass=pa%20ss%26x%3D1", nullptr },
        { "joinTable", [](Server& s) { s.joinTable("t/1"); }, "POST /management/table/t%2F1/join?id=p1", nullptr },
        { "joinPrivateTable", [](Server& s) {
             Table t;
             t.initIncompleteTable("pt1", true);
             s.joinPrivateTable(t, "secret 1");
         },
            "GET /management/table/private/pt1/validate?id=p1&pass=secret%201", nullptr },
    };
    for (const auto& c : cases) {
        h.forget();
        c.call(h.server());
        ASSERT_TRUE(h.settle()) << c.name;
        EXPECT_EQ(targets(), (std::vector<std::string> { c.request })) << c.name;
        EXPECT_EQ(h.admin.requests().at(0).body, "{}") << c.name;
        ASSERT_FALSE(h.fired.empty()) << c.name;
        EXPECT_EQ(h.fired[0].type, FINDING) << c.name;
        EXPECT_EQ(h.fired[0].data, c.findingData) << c.name;
    }
}

TEST_F(ServerTablesTest, FindRepliesDescribeTheTableSetTheRoomAndVisitIt)
{
    struct Case {
        const char* name;
        std::string reply;
        std::vector<std::string> events;
        json foundData;
        std::string room;
        bool isPrivate, hasPassword, hasSitPassword, vip;
    };
    const std::string full = R"("tableId":"t9","name":"Nine","smallBlind":"50","bigBlind":"100","minBuyIn":"1000","maxBuyIn":"10000")";
    const std::vector<Case> cases {
        { "public", "{" + full + "}", { FINDING, FOUND, JOINING }, { { "minBlind", "50" } }, "holdem", false, false, false,
            false },
        { "vip wins over private", "{" + full + R"(,"vip":true,"isPrivate":true,"password":"x","hasPassword":true})",
            { FINDING, FOUND, JOINING }, { { "minBlind", "50" } }, "vip", true, true, true, true },
        { "private", "{" + full + R"(,"isPrivate":true,"password":"","hasPassword":0})", { FINDING, FOUND, JOINING },
            { { "minBlind", "50" } }, "private", true, false, false, false },
        { "no usable id", R"({"tableId":"null","smallBlind":"50"})", { FINDING, FOUND }, { { "minBlind", "50" } },
            "holdem", false, false, false, false },
        { "failure", R"({"code":500,"error":"No table"})", { FINDING, FOUND }, { { "code", 500 }, { "error", "No table" } },
            "holdem", false, false, false, false },
    };
    for (const auto& c : cases) {
        h.forget();
        h.game().setRoomType("holdem");
        h.admin.reply("/management/table/findNearest", c.reply);
        h.server().findTable("50", 1, false);
        ASSERT_TRUE(h.settle()) << c.name;
        EXPECT_EQ(h.types(), c.events) << c.name;
        EXPECT_EQ(h.last(FOUND)->data, c.foundData) << c.name;
        EXPECT_EQ(h.game().getRoomType(), c.room) << c.name;
        if (c.events.back() != JOINING)
            continue;
        auto table = h.last(JOINING)->table;
        ASSERT_TRUE(table) << c.name;
        EXPECT_EQ(h.server().getCurrentTable(), table) << c.name;
        EXPECT_EQ(table->tableId, "t9");
        EXPECT_EQ(table->name, "Nine");
        EXPECT_EQ(table->minBlindS, "50");
        EXPECT_EQ(table->maxBlindS, "100");
        EXPECT_EQ(table->minBuyInS, "1000");
        EXPECT_EQ(table->maxBuyInS, "10000");
        EXPECT_EQ(table->numPlayers, 0);
        EXPECT_EQ(table->isPrivate, c.isPrivate) << c.name;
        EXPECT_EQ(table->hasPassword, c.hasPassword) << c.name;
        EXPECT_EQ(table->hasSitPassword, c.hasSitPassword) << c.name;
        EXPECT_EQ(table->getIsVIP(), c.vip) << c.name;
    }
}

TEST_F(ServerTablesTest, JoinRepliesPublicAndPrivate)
{
    struct Case {
        const char* name;
        bool privateJoin;
        std::string reply;
        std::vector<std::string> events;
        json lastData;
        std::string room;
        bool isPrivate, hasPassword, hasSitPassword;
    };
    const std::string locked = R"("tableId":"t5","smallBlind":"5","password":"pw","hasPassword":true)";
    const std::vector<Case> cases {
        { "public join", false, "{" + locked + R"(,"vip":true,"isPrivate":true})", { FINDING, FOUND, JOINING }, nullptr,
            "vip", false, false, true },
        { "public join refused with 404", false, R"({"code":404,"error":"Table is gone"})", { FINDING, GONE },
            "Table is gone", "holdem", false, false, false },
        { "public join refused with 404 as text", false, R"({"code":"404","error":"Gone"})", { FINDING, GONE }, "Gone",
            "holdem", false, false, false },
        { "public join other failure", false, R"({"code":403,"error":"Full"})", { FINDING, FOUND },
            { { "code", 403 }, { "error", "Full" } }, "holdem", false, false, false },
        { "private join", true, "{" + locked + "}", { FINDING, FOUND, JOINING }, nullptr, "private", true, true, true },
        { "private join without lock", true, R"({"tableId":"t5","vip":true})", { FINDING, FOUND, JOINING }, nullptr,
            "private", true, false, false },
        { "private join failure", true, R"({"code":403,"error":"Wrong password"})", { FINDING, FOUND },
            { { "code", 403 }, { "error", "Wrong password" } }, "holdem", false, false, false },
    };
    for (const auto& c : cases) {
        h.forget();
        h.game().setRoomType("holdem");
        if (c.privateJoin) {
            h.admin.reply("/management/table/private/t5/validate", c.reply);
            Table t;
            t.initIncompleteTable("t5", true);
            h.server().joinPrivateTable(t);
        } else {
            h.admin.reply("/management/table/t5/join", c.reply);
            h.server().joinTable("t5");
        }
        ASSERT_TRUE(h.settle()) << c.name;
        EXPECT_EQ(h.types(), c.events) << c.name;
        EXPECT_EQ(h.game().getRoomType(), c.room) << c.name;
        if (c.events.back() != JOINING) {
            EXPECT_EQ(h.fired.back().data, c.lastData) << c.name;
            continue;
        }
        EXPECT_TRUE(h.last(FOUND)->data.is_null()) << c.name;
        auto table = h.last(JOINING)->table;
        ASSERT_TRUE(table) << c.name;
        EXPECT_EQ(table->isPrivate, c.isPrivate) << c.name;
        EXPECT_EQ(table->hasPassword, c.hasPassword) << c.name;
        EXPECT_EQ(table->hasSitPassword, c.hasSitPassword) << c.name;
    }
}
