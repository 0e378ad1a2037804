/*
 * Takes a table channel through connecting, leaving, a refused connection and the house closing
 * the table, and checks the order in which hooks run and hub events fire. Link writes both into
 * the one list `steps`, so a hook call and an event can be compared in a single sequence. No
 * server is needed: the connection goes to a closed local port, and its failure shows up once the
 * manual loop is advanced. Connecting announces the table at once, which is why tests about the
 * end of a visit clear `steps` first.
 */
#include "core/channel/TableChannel.h"
#include "core/events/HouseEvent.h"
#include "core/model/Table.h"
#include "support/ChannelEventLog.h"
#include "support/ManualLoop.h"
#include "support/NetClosedPort.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace pelorax;

namespace {

using test::closedPort;

// The table channel of a link whose player is logged in, with the steps of its hooks
// and events written down in order.
struct Link {
    // Members are destroyed in reverse order, so the loop and the hub outlive the channel and the
    // event log built on them.
    test::ManualLoop time;
    platform::EventDispatcher hub;
    TableChannel channel { hub };
    test::ChannelEventLog events { hub };
    std::vector<std::string> steps;
    int seat { 4 };
    std::vector<platform::Subscription> subscriptions;

    // The hooks and listeners capture `this`, so a Link has to stay where it was built and must
    // not be copied or moved.
    Link()
    {
        auto& h = channel.hooks();
        h.playerId = [] { return std::string("p1"); };
        h.authToken = [] { return std::string("tok-123"); };
        h.updateLocalPlayer = [this] { steps.push_back("update profile"); };
        h.localSeatNumber = [this] { return seat; };
        // Stores the seat as well as the step, so that localSeatNumber reports the new value from
        // then on.
        h.setLocalSeatNumber = [this](int s) {
            seat = s;
            steps.push_back("seat " + std::to_string(s));
        };
        for (auto type : { HouseEvent::TABLE_JOINING, HouseEvent::TABLE_LEFT, HouseEvent::DISCONNECTED, HouseEvent::TABLE_DESTROYED })
            subscriptions.push_back(hub.addEventListener(type, [this](platform::Event& e) { steps.push_back(e.type()); }));
        // The last argument doubles as the text that the refused-connection test searches the log
        // for. The params are then read back to change the port alone.
        channel.setConnectParams(TableChannel::makeConnectParams("127.0.0.1", "/peloraxProd", "user", "secret-pass"));
        auto p = channel.connectParams();
        p.port = closedPort();
        channel.setConnectParams(p);
    }
    static std::shared_ptr<Table> table(const std::string& id)
    {
        auto t = std::make_shared<Table>();
        t->tableId = id;
        return t;
    }
};

}

TEST(TableChannel, TheEnvelopeNamesThePlayerAndTheTableOfTheVisit)
{
    Link link;
    // The static form carries just the name. The game form adds what the playerId and authToken
    // hooks return, and a tableId once a visit is open.
    EXPECT_EQ(TableChannel::createEvent("Ping"), nlohmann::json({ { "eventName", "Ping" } }));
    EXPECT_EQ(link.channel.createGameEvent("Ping"), nlohmann::json({ { "eventName", "Ping" }, { "playerId", "p1" }, { "authToken", "tok-123" } }));

    link.channel.connectToTable(Link::table("T7"));
    EXPECT_EQ(link.channel.createGameEvent("ChatMessage"),
        nlohmann::json({ { "eventName", "ChatMessage" }, { "playerId", "p1" }, { "tableId", "T7" }, { "authToken", "tok-123" } }));
    EXPECT_EQ(link.channel.privateKey(), "T7.tok-123");
    EXPECT_EQ(link.channel.tableKey(), "T7");
}

TEST(TableChannel, ConnectingAnnouncesTheTableBeforeTheLinkExists)
{
    Link link;
    auto t = Link::table("T1");
    std::shared_ptr<Table> current;
    auto sub = link.hub.on<HouseEvent>(HouseEvent::TABLE_JOINING, [&](HouseEvent& e) {
        current = link.channel.getCurrentTable();
        EXPECT_EQ(e.table, t);
        // Nothing to send with yet: the message is lost without a word.
        link.channel.sendPing(-1);
    });
    link.channel.connectToTable(t);
    // The loop was not advanced, so the announcement came from within connectToTable itself, with
    // the current table already set.
    EXPECT_EQ(current, t);
    EXPECT_EQ(link.events.types(), (std::vector<std::string> { "table_joining" }));
}

TEST(TableChannel, DisconnectWithoutAVisitAsksForTheProfileAndTellsTheListeners)
{
    Link link;
    test::ChannelLogCapture log;
    link.channel.disconnect();
    // The profile hook runs before the event, even with no visit to end.
    EXPECT_EQ(link.steps, (std::vector<std::string> { "update profile", "houseevent_disconnected" }));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(link.channel.getCurrentTable(), nullptr);
}

TEST(TableChannel, LeavingSetsTheSeatToZeroAndTellsOfTheLeavingBeforeTheDisconnection)
{
    Link link;
    link.channel.connectToTable(Link::table("T1"));
    link.steps.clear();
    link.channel.leaveTable();
    // Leaving puts two steps of its own ahead of the two that a plain disconnect makes.
    EXPECT_EQ(link.steps, (std::vector<std::string> { "seat 0", "table_left", "update profile", "houseevent_disconnected" }));
    EXPECT_EQ(link.seat, 0);
    EXPECT_EQ(link.channel.getCurrentTable(), nullptr);
}

TEST(TableChannel, ARefusedConnectionIsOnlyLoggedAndTheVisitEndsAsUsual)
{
    Link link;
    test::ChannelLogCapture log;
    link.channel.connectToTable(Link::table("T1"));
    // The refusal arrives from the loop; nobody is told but the log.
    for (int i = 0; i < 50 && !log.has("table link lost"); ++i)
        link.time.advance(10);
    EXPECT_TRUE(log.has("table link lost"));
    // Losing the link fires no event, so the visit stays open until disconnect() is called.
    EXPECT_EQ(link.events.types(), (std::vector<std::string> { "table_joining" }));
    // Sends on the broken link are logged and dropped.
    link.channel.sendChatMessage("hello");
    EXPECT_TRUE(log.has("ChatMessage not sent"));

    link.steps.clear();
    link.channel.disconnect();
    EXPECT_EQ(link.steps, (std::vector<std::string> { "update profile", "houseevent_disconnected" }));
    EXPECT_TRUE(log.has("Can't close "));
    EXPECT_FALSE(log.has("secret-pass"));
}

TEST(TableChannel, TableDestroyedIsHeardWhileTheVisitIsOpenAndThenEndsIt)
{
    Link link;
    link.channel.connectToTable(Link::table("T1"));
    link.steps.clear();
    std::shared_ptr<Table> during;
    // Notes the current table from inside the listener, which shows whether the visit was still
    // open at that moment.
    auto sub = link.hub.on<HouseEvent>(HouseEvent::TABLE_DESTROYED, [&](HouseEvent&) { during = link.channel.getCurrentTable(); });
    link.channel.onReceiveGameMessage(R"({"eventName":"TableDestroyed","reason":"closed by the house"})");
    EXPECT_EQ(link.steps, (std::vector<std::string> { "table_destroyed", "update profile", "houseevent_disconnected" }));
    ASSERT_NE(during, nullptr);
    EXPECT_EQ(during->tableId, "T1");
    EXPECT_EQ(link.channel.getCurrentTable(), nullptr);
}

TEST(TableChannel, AListenerOfTableDestroyedThatGoesOnToAnotherTableKeepsThatVisit)
{
    Link link;
    link.channel.connectToTable(Link::table("T1"));
    auto next = Link::table("T2");
    // The listener opens the T2 visit while the T1 message is still being handled. Ending the
    // visit unconditionally after the event would close T2 instead of T1.
    auto sub = link.hub.on<HouseEvent>(HouseEvent::TABLE_DESTROYED, [&](HouseEvent&) { link.channel.connectToTable(next); });
    link.channel.onReceiveGameMessage(R"({"eventName":"TableDestroyed","reason":"moved"})");
    EXPECT_EQ(link.channel.getCurrentTable(), next);
    EXPECT_EQ(link.events.count(HouseEvent::DISCONNECTED), 0u);
}
