/*
 * Checks what a purchase in the gift shop actually sends over RabbitMQ, and that a shop left over
 * from an earlier table sends nothing to the next one. Each visit creates a table with its own id
 * and a dealer that records the messages heard there. The tests then press buy buttons and wait
 * for the dealer, since messages arrive asynchronously.
 */
#include "support/DealerTable.h"
#include "support/TableBrokerTest.h"

#include "platform/display/MouseEvent.h"
#include "table/gifts/GiftAll.h"
#include "table/gifts/GiftPlayer.h"
#include "table/gifts/ShopMain.h"

#include <gtest/gtest.h>

using namespace pelorax;
using nlohmann::json;

namespace {

// The gift shop of a client whose table link goes to the private RabbitMQ; the test
// plays the game server's side of each table.
class GiftsBroker : public test::TableBrokerTest {
protected:
    // The dealers were built on the application's loop and the dealer connection, so they go
    // before the base class tears down.
    void TearDown() override
    {
        dealers.clear();
        TableBrokerTest::TearDown();
    }
    // Joins a table of this test's own, heard by a dealer of its own, with the local
    // player in seat 2 and another player in seat 5.
    test::DealerTable& visit(const std::string& name)
    {
        auto table = test::TableApp::makeTable();
        table->tableId = ownTableId(name);
        dealers.push_back(std::make_unique<test::DealerTable>(app->loop, m_dealer, table->tableId));
        auto& dealer = *dealers.back();
        // The dealer must be listening before the client joins, or the discovery message awaited
        // below could pass unheard. These waits use EXPECT because a function returning a
        // reference cannot use ASSERT.
        EXPECT_TRUE(waitFor([&] { return dealer.ready(); }));
        app->setLocal("me", "5000");
        app->join(table);
        EXPECT_TRUE(waitFor([&] { return !dealer.heardNamed("GameTableDiscovery").empty(); }));
        app->sitDown(2, "me", "1000");
        app->sitDown(5, "other", "1000");
        return dealer;
    }
    // Sends the click straight to the button, so it also works on a panel that is no longer on the
    // stage.
    static void press(GiftPanel& panel, std::size_t item)
    {
        platform::MouseEvent click(platform::MouseEvent::CLICK, 0, 0);
        panel.items().at(item)->getChildByName("buy")->dispatchEvent(click);
    }

    // Held by pointer, so a reference returned by one visit stays valid when a later visit grows
    // the vector.
    std::vector<std::unique_ptr<test::DealerTable>> dealers;
};

}

TEST_F(GiftsBroker, BuyingSendsGiftMessageOrGiftAllMessageAndLandsOnTheTable)
{
    auto& dealer = visit("gifts");
    auto shop = std::make_shared<ShopMain>(std::string("other"));
    app->stage->addChild(shop);
    // The shop was put up by hand, so the table is hidden by hand too; otherwise its return after
    // the purchase would prove nothing.
    app->screen()->setVisible(false);
    app->clickOn(shop->getGiftPlayer()->items()[0]->getChildByName("buy")); // cupcake
    ASSERT_TRUE(waitFor([&] { return dealer.heardNamed("GiftMessage").size() == 1; }));
    auto m = dealer.heardNamed("GiftMessage")[0];
    EXPECT_EQ(m["giftId"], 37);
    EXPECT_EQ(m["recipientPlayerId"], "other");
    EXPECT_EQ(shop->parent(), nullptr);
    EXPECT_TRUE(app->screen()->visible());

    app->click("giftAllBtn");
    auto all = app->onStage<ShopMain>();
    ASSERT_TRUE(all && all->getGiftAll());
    app->clickOn(all->getGiftAll()->items()[9]->getChildByName("buy")); // imported lager
    ASSERT_TRUE(waitFor([&] { return dealer.heardNamed("GiftAllMessage").size() == 1; }));
    auto a = dealer.heardNamed("GiftAllMessage")[0];
    EXPECT_EQ(a["giftId"], 4);
    // The message names only the gift, with no list of recipients.
    EXPECT_FALSE(a.contains("recipientPlayerIds"));
    EXPECT_FALSE(app->onStage<ShopMain>());
}

TEST_F(GiftsBroker, AShopThatOutlivedItsVisitSendsNothingOnTheNextTable)
{
    visit("first");
    app->click("giftAllBtn");
    auto shop = app->onStage<ShopMain>();
    ASSERT_TRUE(shop);
    // This pointer keeps the panel alive after its shop has left the stage.
    auto panel = shop->getGiftAll();
    app->screen()->backToLobby();
    // Plays the server's answer that lets the seated player leave.
    app->standUp("me", 2);
    EXPECT_FALSE(app->onStage<ShopMain>());

    auto& next = visit("second");
    press(*panel, 0);
    // The condition is never true, so this waits out its full limit and gives a stray message time
    // to arrive before the check.
    waitFor([] { return false; }, 300);
    EXPECT_TRUE(next.heardNamed("GiftAllMessage").empty());
}
