#include "e2e/ClientUnderTest.h"
#include "e2e/LocalStack.h"
#include "e2e/Walk.h"

#include "app/Pelorax.h"
#include "core/Game.h"
#include "core/model/PlayerObject.h"
#include "core/model/Table.h"
#include "core/server/Server.h"
#include "lobby/PrivatePage.h"
#include "lobby/PrivateRoomMC.h"
#include "lobby/PrivateRoomRow.h"
#include "lobby/ReportPlayer.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {

using pelorax::Game;

std::string currentTableId()
{
    auto table = Game::getInstance()->getServer().getCurrentTable();
    return table ? table->tableId : std::string();
}

}

// The private tables: a new private table made from the create dialog and visited, then
// the page's list, where a row's details join that table again; at the table a player is
// reported from the report form, and the support host files the report with the table.
TEST(Walk, PrivateTables)
{
    std::unique_ptr<e2e::LocalStack> servers;
    try {
        servers = std::make_unique<e2e::LocalStack>();
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    e2e::ClientUnderTest client(*servers, e2e::snapshotFolder("private-tables"));
    ASSERT_TRUE(client.waitFor("login-page", [&] { return client.shown("loginBtn") != nullptr; })) << client.report();
    ASSERT_TRUE(client.tap("loginBtn"));
    ASSERT_TRUE(client.waitFor("lobby", [&] { return client.shown("playNow") != nullptr; }, 30)) << client.report();
    client.run(1);
    client.dismissLobbyOffers();
    ASSERT_TRUE(client.waitFor("stake-list", [&] { return !client.document().getTables().empty(); }, 30)) << client.report();

    // The private page, as the tables page holds it.
    auto page = std::make_shared<pelorax::PrivatePage>();
    page->setX(200);
    page->setY(140);
    client.stage().addChild(page);
    ASSERT_TRUE(client.waitFor("private-rows", [&] { return page->getList()->getRows().size() >= 3; }, 20)) << client.report();
    client.snapshot("private-page");

    // Create: the dialog goes at once and the wait brings us to the new table.
    ASSERT_TRUE(client.tap("createRoom"));
    ASSERT_TRUE(client.waitFor("create-dialog", [&] { return client.shown("createBtn") != nullptr; }, 5)) << client.report();
    auto name = std::dynamic_pointer_cast<platform::TextField>(client.shown("roomName"));
    ASSERT_TRUE(name);
    name->setText("Walk & Talk");
    client.snapshot("create-dialog");
    ASSERT_TRUE(client.tap("createBtn"));
    EXPECT_EQ(client.shown("createBtn"), nullptr);
    // The page goes with the lobby, as the tables page that holds it does.
    client.stage().removeChild(page.get());
    ASSERT_TRUE(client.waitFor("new-table", [&] { return client.document().getGameUI() && client.shown("sitBtn"); }, 30))
        << client.report();
    std::string created = currentTableId();
    EXPECT_FALSE(created.empty());
    EXPECT_EQ(Game::getInstance()->getRoomType(), "private");
    client.run(1);
    client.snapshot("new-private-table");

    // A player reported from the table: the form goes on top, the post carries the table.
    auto report = pelorax::ReportPlayer::open("1002");
    std::string maya = e2e::worldEntry("players", "playerId", "1002").value("name", "");
    ASSERT_TRUE(client.waitFor("report-name", [&] { return report->text("playerName") == maya; }, 10)) << client.report();
    report->field("email")->setText("sam@pelorax.com");
    report->field("notes")->setText("Slow-rolls every hand");
    ASSERT_TRUE(client.tap("dropDown"));
    client.run(0.8);
    ASSERT_TRUE(client.tap("button4"));
    client.run(0.8);
    EXPECT_EQ(report->text("category"), "Bullying");
    client.snapshot("report-form");
    ASSERT_TRUE(client.tap("reportBtn"));
    ASSERT_TRUE(client.waitFor("reported", [&] { return client.text("detailsTxt1") == "Player succesfully reported"; }, 10))
        << client.report();
    client.snapshot("reported");
    ASSERT_TRUE(client.tap("okBtn"));
    EXPECT_EQ(report->parent(), nullptr);
    nlohmann::json reports;
    bool answered = false;
    auto handle = platform::HttpClient::shared().get(servers->description().value("supportUrl", "") + "/reports/",
        [&](const platform::HttpResponse& r) {
            answered = true;
            reports = nlohmann::json::parse(r.body, nullptr, false);
        });
    ASSERT_TRUE(client.waitFor("reports-list", [&] { return answered; }, 10));
    ASSERT_TRUE(reports.contains("reports") && !reports["reports"].empty()) << reports.dump();
    auto filed = reports["reports"].back();
    EXPECT_EQ(filed.value("reportee_id", ""), "1002");
    EXPECT_EQ(filed.value("table_id", ""), created);
    EXPECT_EQ(filed.value("category", ""), "Bullying");

    // Back in the lobby, the list holds the new table; its details join it again.
    ASSERT_TRUE(client.tap("menuBtn"));
    client.run(0.6);
    ASSERT_TRUE(client.tap("lobbyBtn"));
    ASSERT_TRUE(client.waitFor("lobby-again", [&] { return !client.document().getGameUI() && client.shown("playNow"); }, 20))
        << client.report();
    client.dismissLobbyOffers();
    page = std::make_shared<pelorax::PrivatePage>();
    page->setX(200);
    page->setY(140);
    client.stage().addChild(page);
    ASSERT_TRUE(client.tap(page->getChildByName("refresh")));
    std::shared_ptr<pelorax::PrivateRoomRow> row;
    ASSERT_TRUE(client.waitFor("new-row", [&] {
        for (auto& r : page->getList()->getRows())
            if (r->getTable()->tableId == created)
                row = r;
        return row != nullptr;
    }, 20)) << client.report();
    ASSERT_TRUE(client.tap(row->getChildByName("gotoRoom")));
    ASSERT_TRUE(client.waitFor("details", [&] { return client.shown("joinBtn") != nullptr; }, 5)) << client.report();
    client.snapshot("private-details");
    ASSERT_TRUE(client.tap("joinBtn"));
    EXPECT_NE(page->getDetails(), nullptr);
    ASSERT_TRUE(client.waitFor("joined-wait", [&] { return client.document().getGameUI() != nullptr; }, 30)) << client.report();
    client.stage().removeChild(page.get());
    ASSERT_TRUE(client.waitFor("joined", [&] { return client.document().getGameUI() && currentTableId() == created; }, 30))
        << client.report();
    client.run(1);
    client.snapshot("joined-private-table");
}
