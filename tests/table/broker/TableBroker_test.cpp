#include "support/BrokerFixture.h"
#include "support/DealerTable.h"
#include "support/DeviceAlertRecorder.h"
#include "support/TableApp.h"

#include "platform/display/Stage.h"
#include "table/BuyinMsgsWithPassword.h"
#include "table/DropdownMenu.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <thread>

using namespace pelorax;
using nlohmann::json;

namespace {

// The table screen of a client whose table link goes to the private RabbitMQ, and the
// game server's side of its table, played by the test.
class TableBroker : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto params = test::BrokerFixture::brokerParams();
        if (!params)
            GTEST_SKIP() << "no broker: PELORAX_TEST_BROKER_* is not set";
        m_params = *params;
        m_dealer = *test::BrokerFixture::dealerParams();
        app = std::make_unique<test::TableApp>(m_params);
        declareExchanges();
    }
    void TearDown() override
    {
        dealer.reset();
        app.reset();
    }

    void declareExchanges()
    {
        auto conn = platform::AmqpConnection::create(m_dealer, app->loop);
        conn->connect();
        auto ch = conn->openChannel();
        int declared = 0;
        for (auto* name : { test::BrokerFixture::kClientExchange, test::BrokerFixture::kServerExchange })
            ch->declareExchange(name, "direct", {}, [&] { ++declared; });
        ASSERT_TRUE(waitFor([&] { return declared == 2; }));
        conn->close();
    }
    // Turns the loop without moving the clock until done() holds, waiting on the broker.
    bool waitFor(const std::function<bool()>& done, int turns = 5000)
    {
        for (int i = 0; i < turns && !done(); ++i) {
            app->advance(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Joins the table and waits until the link is up both ways: the dealer hears the
    // client, and the client hears the dealer's seat-down of the given player (if any).
    void joinAndSeat(std::shared_ptr<Table> table, const std::string& seated = {})
    {
        // Broker tests run side by side on one broker: each plays a table of its own.
        table->tableId += std::string("-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-"
            + std::to_string(::getpid());
        dealer = std::make_unique<test::DealerTable>(app->loop, m_dealer, table->tableId);
        ASSERT_TRUE(waitFor([&] { return dealer->ready(); }));
        app->setLocal("me", "5000");
        app->join(table);
        ASSERT_TRUE(waitFor([&] { return !dealer->heardNamed("GameTableDiscovery").empty(); }));
        if (seated.empty())
            return;
        ASSERT_TRUE(waitFor([&] {
            dealer->tell(json { { "eventName", "PlayerSeated" }, { "seatNumber", 4 }, { "playerId", seated }, { "chips", "1000" } });
            return waitFor([&] { return app->local().getSeatNumber() == 4; }, 50);
        }, 40));
    }
    std::size_t heard(const char* name) const { return dealer->heardNamed(name).size(); }

    // The client's account (the players') and the game server's.
    platform::AmqpConnection::Params m_params;
    platform::AmqpConnection::Params m_dealer;
    std::unique_ptr<test::TableApp> app;
    std::unique_ptr<test::DealerTable> dealer;
    test::DeviceAlertRecorder alerts;
};

}

TEST_F(TableBroker, LobbyWhileSeatedSendsUnseatPlayerAndLeavesOnTheServersAnswer)
{
    joinAndSeat(test::TableApp::makeTable(), "me");
    app->screen()->backToLobby();
    ASSERT_TRUE(waitFor([&] { return heard("UnseatPlayer") == 1; }));
    EXPECT_EQ(app->left, 0);
    dealer->tell(json { { "eventName", "PlayerUnseated" }, { "seatNumber", 4 }, { "playerId", "me" }, { "reason", "" } });
    EXPECT_TRUE(waitFor([&] { return app->left == 1; }));
}

TEST_F(TableBroker, LobbyWhileStandingLeavesAtOnceWithoutUnseatPlayer)
{
    joinAndSeat(test::TableApp::makeTable());
    app->screen()->backToLobby();
    EXPECT_EQ(app->left, 1);
    waitFor([] { return false; }, 200);
    EXPECT_EQ(heard("UnseatPlayer"), 0u);
}

TEST_F(TableBroker, StandUpFromTheMenuSendsUnseatPlayer)
{
    joinAndSeat(test::TableApp::makeTable(), "me");
    auto menu = app->screen()->getChildByName<DropdownMenu>("dropDown");
    app->clickOn(menu->getChildByName("menuBtn"));
    app->advance(450);
    app->clickOn(menu->standUpBtn());
    EXPECT_TRUE(waitFor([&] { return heard("UnseatPlayer") == 1; }));
}

TEST_F(TableBroker, TheBuyInSendsSeatPlayerWithTheSitPassword)
{
    auto table = test::TableApp::makeTable("10", "100", "1005", true);
    table->tableId = "table-pw";
    joinAndSeat(table);
    app->clickOn(app->seat(6).getChildByName("sitBtn"));
    auto dialog = app->onStage<BuyinMsgsWithPassword>();
    ASSERT_TRUE(dialog);
    app->stage->setFocus(dialog->getChildByName("passwordTxt").get());
    app->stage->textInput("hunter22");
    app->clickOn(dialog->getChildByName("buyinBtn"));
    ASSERT_TRUE(waitFor([&] { return heard("SeatPlayer") == 1; }));
    auto m = dealer->heardNamed("SeatPlayer")[0];
    EXPECT_EQ(m["seatNumber"], 6);
    EXPECT_EQ(m["buyInAmount"], "100");
    EXPECT_EQ(m["password"], "hunter22");
    EXPECT_EQ(m["tableId"], table->tableId);
}

TEST_F(TableBroker, ALinkThatClosesUnderASeatedPlayerBringsTheLobbyAtOnceWithOneAlert)
{
    joinAndSeat(test::TableApp::makeTable(), "me");
    auto table = app->server().getCurrentTable();
    ASSERT_TRUE(table);
    // A message over the client's bound: the client closes its link, as it would for any
    // end the broker or the network makes. The manual clock stands still meanwhile: no
    // keep-alive tick is needed.
    dealer->publish(table->tableId, std::string(platform::AmqpConnection::kMaxBodySize + 1, '{'), table->tableId);
    ASSERT_TRUE(waitFor([&] { return app->left == 1; }));
    EXPECT_EQ(app->screen(), nullptr);
    EXPECT_NE(app->doc->getHomeScreen(), nullptr);
    EXPECT_EQ(app->local().getSeatNumber(), 0);
    EXPECT_EQ(alerts.open(), (std::vector<std::string> { "Oops! / It looks like you've lost your network connection. [OK]" }));
    // Nothing waits for the stand-up that cannot come, and the keep-alive has stopped.
    app->advance(3 * 60 * 1000);
    EXPECT_EQ(alerts.count(), 1u);
    EXPECT_EQ(app->left, 1);
    EXPECT_EQ(heard("UnseatPlayer"), 0u);
}
