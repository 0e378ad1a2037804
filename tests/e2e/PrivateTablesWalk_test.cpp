#include "e2e/ClientUnderTest.h"
#include "e2e/LocalStack.h"
#include "e2e/Walk.h"

#include "app/Pelorax.h"
#include "core/Game.h"
#include "core/model/PlayerObject.h"
#include "core/model/Table.h"
#include "core/server/Server.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/options/ReportPlayer.h"
#include "lobby/profile/PlayerProfileMini.h"
#include "lobby/tables/GradientBG.h"
#include "lobby/tables/NameStrip.h"
#include "lobby/tables/PrivatePage.h"
#include "lobby/tables/PrivateRoomMC.h"
#include "lobby/tables/ShowPrivateRoomDetails.h"
#include "lobby/tables/TablesPage.h"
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

// The lobby's tables page, opened from its Tables button, showing the private tab.
pelorax::TablesPage* openPrivateTables(e2e::ClientUnderTest& client)
{
    if (!client.tap("tablesBtn"))
        return nullptr;
    auto* lobby = client.document().getHomeScreen();
    auto* page = lobby ? lobby->getTablesPage() : nullptr;
    if (!page || !client.tap(page->getChildByName("privateTab")) || !page->privatePage())
        return nullptr;
    return page;
}

}

// The private tables as a player reaches them: from the lobby's tables page a friend seated
// at a public table is reported from his mini card, and the support host files the report
// without a table; then on the page's private tab a new private table is made with a
// password from the create dialog and visited, and back in the lobby the refreshed list
// holds it with its lock, whose details join it again without the password; its seats ask
// for it, refuse a wrong one with the server's text and seat the player with the right one.
TEST(Walk, PrivateTables)
{
    std::unique_ptr<e2e::LocalStack> servers;
    try {
        servers = std::make_unique<e2e::LocalStack>();
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    e2e::ClientUnderTest client(*servers, e2e::snapshotFolder("private-tables"));
    ASSERT_TRUE(client.logInToLobby()) << client.report();

    // A friend at a public table: his row in the preview opens his card.
    const std::string tableId = "t3";
    auto seatedHere = e2e::worldEntry("players", "tableId", tableId);
    ASSERT_TRUE(seatedHere.is_object());
    const std::string friendId = seatedHere["playerId"].get<std::string>();
    const std::string friendName = seatedHere.value("name", "");
    ASSERT_TRUE(client.tap("tablesBtn"));
    auto* lobby = client.document().getHomeScreen();
    ASSERT_NE(lobby, nullptr);
    auto* page = lobby->getTablesPage();
    ASSERT_NE(page, nullptr);
    auto strip = e2e::previewSeatedPlayer(client, *page, tableId, friendId);
    ASSERT_TRUE(strip) << client.report();
    ASSERT_TRUE(client.tap(strip));
    auto* card = lobby->getMiniProfile();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(client.waitFor("card", [&] { return !card->getIsLoading(); })) << client.report();

    // The card's Report puts the form about him on top.
    ASSERT_TRUE(client.tap(card->getChildByName("reportBtn")));
    auto& stage = client.stage();
    auto report = std::dynamic_pointer_cast<pelorax::ReportPlayer>(stage.getChildAt(stage.numChildren() - 1));
    ASSERT_TRUE(report) << "the report form lies on top";
    EXPECT_EQ(report->getPlayerId(), friendId);
    ASSERT_TRUE(client.waitFor("report-name", [&] { return report->text("playerName") == friendName; }, 10)) << client.report();
    report->field("email")->setText("sam@pelorax.com");
    report->field("notes")->setText("Slow-rolls every hand");
    ASSERT_TRUE(client.tap("dropDown"));
    client.run(0.8);
    ASSERT_TRUE(client.tap("button4"));
    client.run(0.8);
    EXPECT_EQ(report->text("category"), "Bullying");
    client.snapshot("report-form");
    ASSERT_TRUE(client.tap(e2e::childOf(e2e::childOf(report, "reportContainer"), "reportBtn")));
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
    EXPECT_EQ(filed.value("reportee_id", ""), friendId);
    EXPECT_EQ(filed.value("category", ""), "Bullying");
    EXPECT_FALSE(filed.contains("table_id")) << "no table is connected in the lobby: " << filed.dump();
    ASSERT_TRUE(client.tap(card->getChildByName("closeBtn")));
    EXPECT_EQ(lobby->getMiniProfile(), nullptr);

    // The private tab: the store's tables, and one's details.
    ASSERT_TRUE(client.tap(page->getChildByName("privateTab")));
    EXPECT_EQ(page->preview(), nullptr) << "the public preview goes with its tab";
    auto privatePage = page->privatePage();
    ASSERT_NE(privatePage, nullptr);
    ASSERT_TRUE(client.waitFor("private-rows", [&] { return privatePage->getList()->getRows().size() >= 3; }, 20)) << client.report();
    client.run(0.5);
    client.snapshot("private-page");
    ASSERT_TRUE(client.tap(privatePage->getList()->getRows()[0]->getChildByName("gotoRoom")));
    ASSERT_NE(privatePage->getDetails(), nullptr);
    client.snapshot("private-details");
    ASSERT_TRUE(client.tap(privatePage->getDetails()->getChildByName("closeBtn")));
    EXPECT_EQ(privatePage->getDetails(), nullptr);

    // Create: the dialog goes at once and the wait brings us to the new table.
    ASSERT_TRUE(client.tap("createRoom"));
    ASSERT_TRUE(client.waitFor("create-dialog", [&] { return client.shown("createBtn") != nullptr; }, 5)) << client.report();
    auto name = std::dynamic_pointer_cast<platform::TextField>(client.shown("roomName"));
    ASSERT_TRUE(name);
    name->setText("Walk & Talk");
    const std::string password = "high card";
    auto passwordField = std::dynamic_pointer_cast<platform::TextField>(client.shown("passwordTxt"));
    ASSERT_TRUE(passwordField);
    passwordField->setText(password);
    client.snapshot("create-dialog");
    ASSERT_TRUE(client.tap("createBtn"));
    EXPECT_EQ(client.shown("createBtn"), nullptr);
    ASSERT_TRUE(client.waitFor("new-table", [&] { return client.document().getGameUI() && client.shown("sitBtn"); }, 30))
        << client.report();
    std::string created = currentTableId();
    EXPECT_FALSE(created.empty());
    EXPECT_EQ(Game::getInstance()->getRoomType(), "private");
    client.run(1);
    client.snapshot("new-private-table");

    // Back in the lobby, the refreshed private list holds the new table; its details join
    // it again and stay open.
    ASSERT_TRUE(client.tap("menuBtn"));
    client.run(0.6);
    ASSERT_TRUE(client.tap("lobbyBtn"));
    ASSERT_TRUE(client.waitFor("lobby-again", [&] { return !client.document().getGameUI() && client.shown("playNow"); }, 20))
        << client.report();
    client.dismissLobbyOffers();
    page = openPrivateTables(client);
    ASSERT_NE(page, nullptr) << client.report();
    privatePage = page->privatePage();
    ASSERT_TRUE(client.tap(privatePage->getChildByName("refresh")));
    std::shared_ptr<pelorax::GradientBG> mine;
    ASSERT_TRUE(client.waitFor("new-row", [&] {
        for (auto& r : privatePage->getList()->getRows())
            if (r->table()->tableId == created)
                mine = r;
        return mine != nullptr;
    }, 20)) << client.report();
    // Its lock shows; a table with only a seat password shows none.
    auto locked = [](const std::shared_ptr<pelorax::GradientBG>& row) {
        auto lock = row->getChildByName("roomLocked");
        return lock && lock->visible();
    };
    EXPECT_TRUE(locked(mine));
    for (auto& r : privatePage->getList()->getRows())
        if (r->table()->tableId == "p3")
            EXPECT_FALSE(locked(r)) << "a seat password alone shows no lock";
    client.snapshot("private-page-locked");
    ASSERT_TRUE(client.tap(mine->getChildByName("gotoRoom")));
    ASSERT_TRUE(client.waitFor("details", [&] { return client.shown("joinBtn") != nullptr; }, 5)) << client.report();
    ASSERT_TRUE(client.tap("joinBtn"));
    EXPECT_NE(privatePage->getDetails(), nullptr);
    ASSERT_TRUE(client.waitFor("joined", [&] { return client.document().getGameUI() && currentTableId() == created; }, 30))
        << client.report();
    client.run(1);
    client.snapshot("joined-private-table");

    // The seat asks for the password: an empty field only takes the focus, a wrong one is
    // refused with the server's text, the right one seats the player.
    auto buyIn = [&](const std::string& given) {
        if (!client.tap("sitBtn")
            || !client.waitFor("buy-in-with-password", [&] { return client.shown("buyinBtn") && client.shown("passwordTxt"); }, 10))
            return false;
        std::dynamic_pointer_cast<platform::TextField>(client.shown("passwordTxt"))->setText(given);
        return client.tap("buyinBtn");
    };
    ASSERT_TRUE(buyIn("")) << client.report();
    client.run(0.5);
    EXPECT_NE(client.shown("buyinBtn"), nullptr) << "an empty password sends nothing";
    ASSERT_TRUE(client.tap("closeBtn"));
    ASSERT_TRUE(buyIn("low card")) << client.report();
    ASSERT_TRUE(client.waitFor("wrong-password", [&] { return client.text("detailsTxt1") == "Wrong password."; }, 20)) << client.report();
    EXPECT_EQ(client.text("titleTxt"), "Error");
    EXPECT_EQ(e2e::localPlayer().getSeatNumber(), 0);
    client.snapshot("wrong-password");
    ASSERT_TRUE(client.tap("okBtn"));
    ASSERT_TRUE(buyIn(password)) << client.report();
    ASSERT_TRUE(client.waitFor("seated", [&] { return e2e::localPlayer().getSeatNumber() > 0; }, 20)) << client.report();
    client.run(1);
    client.snapshot("seated-with-password");
}
