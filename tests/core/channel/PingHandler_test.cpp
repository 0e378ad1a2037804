#include "app/Pelorax.h"
#include "core/Game.h"
#include "core/channel/PingHandler.h"
#include "core/channel/TableChannel.h"
#include "core/events/HouseEvent.h"
#include "core/model/Table.h"
#include "core/server/Server.h"
#include "support/BillingStartAlert.h"
#include "support/ChannelEventLog.h"
#include "support/DeviceAlertRecorder.h"
#include "support/DeviceSandbox.h"
#include "support/HeadlessStage.h"
#include "table/GameUI.h"

#include <gtest/gtest.h>

using namespace pelorax;

namespace {

// The keep-alive on a server link's hub, with the document class on a headless stage so
// that a table screen can exist; on the manual clock.
struct KeepAlive : test::HeadlessStage {
    test::DeviceSandbox sandbox;
    platform::EventDispatcher hub;
    TableChannel channel { hub };
    PingHandler ping { hub, channel };
    test::ChannelEventLog events { hub };
    test::DeviceAlertRecorder alerts;
    std::shared_ptr<Pelorax> doc;

    KeepAlive()
    {
        doc = std::make_shared<Pelorax>();
        stage->addChild(doc);
        test::closeBillingStartAlert();
        // As after the lobby's hook-up: the table screen's leave returns to the lobby.
        doc->subscribeTableSteps(doc->getGame()->getServer());
    }
    ~KeepAlive() { stage->removeChildren(); }

    void joining() { hub.dispatchEvent(HouseEvent(HouseEvent::TABLE_JOINING)); }
    void disconnected() { hub.dispatchEvent(HouseEvent(HouseEvent::DISCONNECTED)); }
    void pong(nlohmann::json seq) { hub.dispatchEvent(HouseEvent(HouseEvent::PONG, { { "eventName", "Pong" }, { "seqNum", seq } })); }
    void pongWithout() { hub.dispatchEvent(HouseEvent(HouseEvent::PONG, { { "eventName", "Pong" } })); }
    void showTable()
    {
        HouseEvent joined(HouseEvent::TABLE_JOINED);
        doc->setModeTable(joined);
    }
};

}

TEST(PingHandler, PingsEverySecondWhileJoiningAndEvery15sOnceTheFirstPongCame)
{
    KeepAlive k;
    EXPECT_EQ(k.ping.waitingOnPing(), -1);
    k.joining();
    // The start ping (-1) is the one dropped before the link exists.
    EXPECT_EQ(k.ping.waitingOnPing(), 0);
    EXPECT_EQ(k.ping.period(), 1000);
    k.advance(999);
    EXPECT_EQ(k.ping.waitingOnPing(), 0);
    k.advance(1);
    EXPECT_EQ(k.ping.waitingOnPing(), 1);
    k.advance(2000);
    EXPECT_EQ(k.ping.waitingOnPing(), 3);

    k.pong(1);
    EXPECT_FALSE(k.ping.isFirstPing());
    EXPECT_EQ(k.ping.period(), 15000);
    EXPECT_EQ(k.ping.lastPong(), 3);
    EXPECT_EQ(k.events.count(HouseEvent::TABLE_JOINED), 1u);
    k.advance(14999);
    EXPECT_EQ(k.ping.waitingOnPing(), 3);
    k.advance(1);
    EXPECT_EQ(k.ping.waitingOnPing(), 4);

    // Later pongs only refresh the last answer.
    k.pong(4);
    k.pong(4);
    EXPECT_EQ(k.events.count(HouseEvent::TABLE_JOINED), 1u);
    EXPECT_EQ(k.ping.lastPong(), 4);
}

TEST(PingHandler, AVisitEndedBeforeAnyPongStopsAndTheNextStartsWhereTheCounterStood)
{
    KeepAlive k;
    k.joining();
    k.advance(3000);
    EXPECT_EQ(k.ping.waitingOnPing(), 3);
    k.disconnected();
    EXPECT_EQ(k.ping.period(), 0);
    k.advance(60000);
    EXPECT_EQ(k.ping.waitingOnPing(), 3);

    // The second visit starts at 3 (dropped) and its first tick sends 5.
    k.joining();
    EXPECT_TRUE(k.ping.isFirstPing());
    EXPECT_EQ(k.ping.waitingOnPing(), 4);
    k.advance(1000);
    EXPECT_EQ(k.ping.waitingOnPing(), 5);

    // Answers that do not complete this visit's joining still count as answers.
    k.pong(2);
    k.pongWithout();
    k.pong("5");
    EXPECT_TRUE(k.ping.isFirstPing());
    EXPECT_EQ(k.ping.lastPong(), 5);
    EXPECT_EQ(k.events.count(HouseEvent::TABLE_JOINED), 0u);
    k.pong(3);
    EXPECT_FALSE(k.ping.isFirstPing());
    EXPECT_EQ(k.events.count(HouseEvent::TABLE_JOINED), 1u);
}

TEST(PingHandler, TheSixthTickWithoutAPongAtATableDeclaresTheConnectionLost)
{
    KeepAlive k;
    k.joining();
    k.advance(1000);
    k.pong(1);
    k.showTable();
    ASSERT_NE(k.doc->getGameUI(), nullptr);
    long last = k.ping.lastPong();

    k.advance(5 * 15000);
    EXPECT_EQ(k.ping.waitingOnPing(), last + 5);
    EXPECT_EQ(k.alerts.count(), 0u);
    ASSERT_NE(k.doc->getGameUI(), nullptr);

    k.advance(15000);
    EXPECT_EQ(k.alerts.open(), (std::vector<std::string> { "Oops! / It looks like you've lost your network connection. [OK]" }));
    EXPECT_EQ(k.doc->getGameUI(), nullptr);
    EXPECT_NE(k.doc->getHomeScreen(), nullptr);
    // No ping went with the tick that found the loss, and the timer runs on.
    EXPECT_EQ(k.ping.waitingOnPing(), last + 5);
    EXPECT_EQ(k.ping.period(), 15000);
}

TEST(PingHandler, WithoutATableScreenOrWithEveryPingAnsweredNoLossIsDeclared)
{
    KeepAlive k;
    // Joining without answers: no table screen exists, pings go on every second.
    k.joining();
    k.advance(30000);
    EXPECT_EQ(k.ping.waitingOnPing(), 30);
    EXPECT_EQ(k.alerts.count(), 0u);

    // At a table with every ping answered, however long.
    k.pong(30);
    k.showTable();
    for (int i = 0; i < 100; ++i) {
        k.advance(15000);
        k.pong(k.ping.waitingOnPing());
    }
    EXPECT_EQ(k.alerts.count(), 0u);
    EXPECT_NE(k.doc->getGameUI(), nullptr);
}

TEST(PingHandler, ALossThatEndsTheVisitStopsTheTimerFromInsideItsOwnTick)
{
    KeepAlive k;
    // The table screen going back to the lobby ends the visit, as it does for a player
    // who is not seated.
    k.joining();
    k.advance(1000);
    k.pong(1);
    k.showTable();
    auto endVisit = k.doc->getGameUI()->addEventListener(platform::Events::REMOVED_FROM_STAGE, [&](platform::Event&) { k.disconnected(); });
    k.advance(6 * 15000);
    EXPECT_EQ(k.alerts.count(), 1u);
    EXPECT_EQ(k.ping.period(), 0);
    k.advance(60000);
    EXPECT_EQ(k.alerts.count(), 1u);
}
