#include "e2e/ClientUnderTest.h"
#include "e2e/LocalStack.h"
#include "e2e/Walk.h"

#include "app/Pelorax.h"
#include "core/Game.h"
#include "core/model/Table.h"
#include "core/server/Server.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/profile/PlayerProfileMini.h"
#include "lobby/tables/GradientBG.h"
#include "lobby/tables/NameStrip.h"
#include "lobby/tables/NameStrips.h"
#include "lobby/tables/RoomPlayers.h"
#include "lobby/tables/TableList.h"
#include "lobby/tables/TablesPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The tables page: the public list from the lobby's Tables button, the preview of a table
// with the players seated there, the mini card of one of them, and his table joined from
// the card.
TEST(Walk, Tables)
{
    std::unique_ptr<e2e::LocalStack> servers;
    try {
        servers = std::make_unique<e2e::LocalStack>();
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    e2e::ClientUnderTest client(*servers, e2e::snapshotFolder("tables"));

    ASSERT_TRUE(client.logInToLobby()) << client.report();

    // The page and its public list, with a row for the table two of our friends sit at.
    const std::string tableId = "t3";
    auto seatedHere = e2e::worldEntry("players", "tableId", tableId);
    ASSERT_TRUE(seatedHere.is_object());
    const std::string friendId = seatedHere["playerId"].get<std::string>();
    ASSERT_TRUE(client.tap("tablesBtn"));
    auto* lobby = client.document().getHomeScreen();
    ASSERT_NE(lobby, nullptr);
    auto* page = lobby->getTablesPage();
    ASSERT_NE(page, nullptr);
    // The preview lists everyone seated there, bots included.
    auto strip = e2e::previewSeatedPlayer(client, *page, tableId, friendId, "tables-page");
    ASSERT_TRUE(strip) << client.report();
    EXPECT_GE(int(page->preview()->nameStrips()->rows().size()), 2);
    client.snapshot("preview");

    // The card of a friend seated there shows his table, and its Join takes us to it.
    ASSERT_TRUE(client.tap(strip));
    auto* card = lobby->getMiniProfile();
    ASSERT_NE(card, nullptr);
    auto join = card->getChildByName("joinBtn");
    ASSERT_TRUE(client.waitFor("card-at-table", [&] { return join->visible() && !card->getIsLoading(); })) << client.report();
    EXPECT_EQ(card->getTable()->tableId, tableId);
    client.run(0.5);
    client.snapshot("mini-card");
    ASSERT_TRUE(client.tap(join));
    ASSERT_TRUE(client.waitFor("joined", [&] {
        auto current = pelorax::Game::getInstance()->getServer().getCurrentTable();
        return client.document().getGameUI() && current && current->tableId == tableId;
    }, 30)) << client.report();
    client.run(1);
    client.snapshot("joined-table");
}
