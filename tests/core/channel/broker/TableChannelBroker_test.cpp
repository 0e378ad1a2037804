/*
 * Runs a table visit through TableChannel against a broker and checks both ends of it: the AMQP
 * frames on the wire and the events on the hub. The fixture points the channel at a wire tap that
 * passes traffic to the broker, while a dealer object plays the game server for one table.
 * Requests go from the channel through the tap and the broker to the dealer; the dealer's messages
 * come back the same way and surface as events in the log. A dealer is made ready before the visit
 * that needs it, and tests wait for an observed effect before reading recorded frames or events.
 */
#include "core/channel/PingHandler.h"
#include "core/channel/TableChannel.h"
#include "core/events/ChatEvent.h"
#include "core/events/HouseEvent.h"
#include "core/model/Table.h"
#include "support/ChannelBrokerLoop.h"
#include "support/ChannelEventLog.h"
#include "support/ChannelWireTap.h"
#include "support/DealerTable.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelorax;
using json = nlohmann::json;

namespace {

// Forms the second half of the player's private routing key: for table T100 that key is
// "T100.tok-9f3a". It also travels as authToken in each message the player sends.
constexpr const char* kToken = "tok-9f3a";

// The table half of a logged-in player's server link, connecting through a wire tap to
// the real broker, with the keep-alive on its hub; and a dealer for the table.
class TableChannelBroker : public test::ChannelBrokerLoop {
protected:
    void SetUp() override
    {
        // The base goes first, because the tap is built from the loop and the port it provides.
        ChannelBrokerLoop::SetUp();
        // A skip or fatal failure inside the base returns only from the base's own SetUp, so it
        // has to be tested again here before anything is built on top.
        if (IsSkipped() || HasFatalFailure())
            return;
        tap = std::make_unique<test::ChannelWireTap>(m_time.loop, m_params.port);
        auto& h = channel.hooks();
        h.playerId = [] { return std::string("player-1"); };
        h.authToken = [] { return std::string(kToken); };
        // Both seat hooks work on the fixture's own field, so a test can see the channel clear the
        // seat, and messages that take the local seat carry its starting value, 3.
        h.localSeatNumber = [this] { return seat; };
        h.setLocalSeatNumber = [this](int s) { seat = s; };
        auto p = TableChannel::makeConnectParams("127.0.0.1", m_params.virtualHost, m_params.login, m_params.password);
        // The port is replaced by the tap's own, so the channel's connections pass through the tap
        // and get recorded.
        p.port = tap->port();
        channel.setConnectParams(p);
    }

    std::unique_ptr<test::DealerTable> dealerFor(const std::string& tableId)
    {
        // A fatal assertion can't be used in a function that returns a value, so a dealer that
        // never gets ready is recorded as a failure and still returned.
        auto d = std::make_unique<test::DealerTable>(m_time.loop, m_dealer, tableId);
        EXPECT_TRUE(waitFor([&] { return d->ready(); }));
        return d;
    }
    static std::shared_ptr<Table> table(const std::string& id)
    {
        auto t = std::make_shared<Table>();
        t->tableId = id;
        return t;
    }
    // Connects and waits until both keys are bound.
    void visit(const std::string& id)
    {
        // Taken before connecting, so that the wait looks at the new link and not at one left from
        // an earlier visit. With one link already made, before is 1 and the wait needs a second
        // link whose index is 1.
        auto before = tap->links();
        channel.connectToTable(table(id));
        // The link count is tested first because links() - 1 would wrap around at zero. The
        // assertion leaves only this helper when it fails; the calling test runs on.
        ASSERT_TRUE(waitFor([&] { return tap->links() > before && bound(tap->links() - 1); }));
    }
    // Whether the broker answered both binds of connection i.
    bool bound(std::size_t i) const
    {
        // Names read "channel:class.method", so this counts Queue.Bind-Ok on channel 1, the
        // subscribe side. Each comparison adds 0 or 1.
        int bindOks = 0;
        for (auto& name : test::methodNames(tap->brokerFrames(i)))
            bindOks += name == "1:50.21";
        return bindOks == 2;
    }
    // Waits for the dealer to hear the named message n times in all.
    bool dealerHears(test::DealerTable& d, const std::string& name, std::size_t n = 1)
    {
        // The count covers all the dealer has heard since it was made, not just what came after
        // this call.
        return waitFor([&] { return d.heardNamed(name).size() >= n; });
    }
    bool hubHears(std::string_view type, std::size_t n = 1)
    {
        return waitFor([&] { return events.count(type) >= n; });
    }

    // Members are destroyed in reverse order, so the tap outlives the channel that connects
    // through it, and the hub outlives the channel, the ping handler and the event log, which are
    // all built on it. Keep this order when adding members.
    std::unique_ptr<test::ChannelWireTap> tap;
    platform::EventDispatcher hub;
    TableChannel channel { hub };
    PingHandler ping { hub, channel };
    test::ChannelEventLog events { hub };
    int seat { 3 };
};

// A method frame's arguments, past the class and method ids.
test::amqp::NetAmqpReader arguments(const test::amqp::Frame& f) { return test::amqp::NetAmqpReader(std::string_view(f.payload).substr(4)); }

// Finds the nth matching method frame, counted from 0. The result refers into the vector passed
// in, so callers keep that vector in a named variable; a temporary would be gone before the
// arguments are read.
const test::amqp::Frame& method(const std::vector<test::amqp::Frame>& frames, std::uint16_t channel, std::uint16_t cls,
    std::uint16_t id, int nth = 0)
{
    // The countdown comes last in the condition, so only full matches use it up. With nth 1 the
    // first match sees 1 and is passed over, and the second sees 0 and is returned.
    for (auto& f : frames)
        if (f.type == 1 && f.channel == channel && f.classId() == cls && f.methodId() == id && nth-- == 0)
            return f;
    // There is no frame to refer to here, and the exception makes the running test fail.
    throw std::runtime_error("no such method on the wire");
}

}

TEST_F(TableChannelBroker, TheVisitGoesOverTheWireAsTheGameServerExpects)
{
    auto dealer = dealerFor("T100");
    visit("T100");
    channel.sendChatMessage("hello");
    // Once the dealer has the chat, the whole exchange up to that publish has passed the tap, so
    // the frames copied next are complete.
    ASSERT_TRUE(dealerHears(*dealer, "ChatMessage"));

    auto sent = tap->clientFrames(0);
    auto names = test::methodNames(sent);
    // Subscribe side on channel 1, publish side on channel 2; on channel 1 each request
    // after the answer to the one before: declare, consume, bind private, bind table.
    std::vector<std::string> ch1;
    for (auto& n : names)
        if (n.rfind("1:", 0) == 0)
            ch1.push_back(n);
    // In AMQP's numbering these are Channel.Open, Queue.Declare, Basic.Consume and two Queue.Bind.
    // Comparing the whole list also rules out extra requests on this channel.
    EXPECT_EQ(ch1, (std::vector<std::string> { "1:20.10", "1:50.10", "1:60.20", "1:50.20", "1:50.20" }));
    EXPECT_LT(std::find(names.begin(), names.end(), "1:20.10"), std::find(names.begin(), names.end(), "2:20.10"));

    auto declare = arguments(method(sent, 1, 50, 10));
    // Arguments have to be read in wire order. Declare, consume, bind, unbind and publish all
    // begin with a short that is of no interest, so it is read and dropped each time.
    declare.shortInt();
    EXPECT_EQ(declare.shortStr(), "");
    EXPECT_EQ(declare.octet(), 0x08); // auto-delete only: not passive, durable or exclusive
    // The broker picks the queue's name and reports it in Declare-Ok, so the name is taken from
    // its answer and then expected in the consume and in both binds.
    auto answers = tap->brokerFrames(0);
    auto declareOk = arguments(method(answers, 1, 50, 11));
    auto queue = declareOk.shortStr();
    EXPECT_EQ(queue.rfind("amq.gen-", 0), 0u) << queue;

    auto consume = arguments(method(sent, 1, 60, 20));
    consume.shortInt();
    EXPECT_EQ(consume.shortStr(), queue);
    EXPECT_EQ(consume.shortStr(), queue); // the queue's name is the consumer tag
    EXPECT_EQ(consume.octet(), 0x02);     // no-ack

    std::vector<std::string> keys;
    for (int i = 0; i < 2; ++i) {
        // The index picks the first and then the second bind, which puts the keys in the order
        // sent: the private key, then the table's.
        auto bind = arguments(method(sent, 1, 50, 20, i));
        bind.shortInt();
        EXPECT_EQ(bind.shortStr(), queue);
        EXPECT_EQ(bind.shortStr(), "poker.gametable.client");
        keys.push_back(bind.shortStr());
    }
    EXPECT_EQ(keys, (std::vector<std::string> { "T100." + std::string(kToken), "T100" }));
    // The exchanges are the game server's: never declared.
    for (auto& n : names)
        EXPECT_NE(n.substr(n.find(':') + 1), "40.10");

    // What the dealer hears: routing key and correlation id the table id, the properties
    // exactly as the server expects, the envelope.
    auto& heard = dealer->heard().back();
    EXPECT_EQ(heard.exchange, "poker.gametable.server");
    EXPECT_EQ(heard.routingKey, "T100");
    EXPECT_EQ(heard.properties.contentType, "application/json");
    EXPECT_EQ(heard.properties.deliveryMode, 1);
    EXPECT_EQ(heard.properties.priority, 0);
    EXPECT_EQ(heard.properties.correlationId, "T100");
    // In AMQP's flag word content type is 0x8000, delivery mode 0x1000, priority 0x0800 and
    // correlation id 0x0400. Those four add up to 0x9C00, so the properties listed here have to be
    // absent.
    for (auto absent : { heard.properties.contentEncoding, heard.properties.replyTo, heard.properties.expiration, heard.properties.messageId,
             heard.properties.type, heard.properties.userId, heard.properties.appId, heard.properties.clusterId })
        EXPECT_FALSE(absent.has_value());
    EXPECT_FALSE(heard.properties.timestamp.has_value());
    // The whole object is compared, so an extra key fails the test just as a missing one does.
    EXPECT_EQ(heard.message, json({ { "eventName", "ChatMessage" }, { "playerId", "player-1" }, { "tableId", "T100" }, { "authToken", kToken }, { "message", "hello" } }));
    // Publish: mandatory and immediate off; the content header's flags 0x9C00.
    auto publish = arguments(method(sent, 2, 60, 40));
    publish.shortInt();
    EXPECT_EQ(publish.shortStr(), "poker.gametable.server");
    EXPECT_EQ(publish.shortStr(), "T100");
    EXPECT_EQ(publish.octet(), 0);
}

TEST_F(TableChannelBroker, EverySentMessageCarriesItsKeys)
{
    auto dealer = dealerFor("T101");
    visit("T101");
    channel.updateTableState();
    channel.sendGiftMessage(7, "player-2");
    channel.sendGiftAllMessage(9);
    channel.sendShowHand(3);
    channel.sendAction("FOLD");
    // Thirty digits don't fit a 64-bit integer, so the amount has to keep its digits as text all
    // the way to the dealer.
    channel.sendAction("RAISE", ChipAmount("123456789012345678901234567890"));
    channel.sitDown(5, 2000, "");
    channel.sitDown(6, 2500, "secret");
    channel.standUp();
    channel.sendChatMessage("Zoë: café ♠♥ 日本");
    // Waits on the total, since GameRoundAction and SeatPlayer are each sent twice and a wait on a
    // name could end early.
    ASSERT_TRUE(waitFor([&] { return dealer->heard().size() >= 10; }));

    // Checks that the common keys are present and strips all but eventName, leaving what is
    // particular to each message. It works on a copy, so the dealer's record stays whole.
    auto own = [](json m) {
        for (auto key : { "eventName", "playerId", "tableId", "authToken" }) {
            EXPECT_TRUE(m.contains(key)) << m.dump();
            if (std::string(key) != "eventName")
                m.erase(key);
        }
        return m;
    };
    std::vector<json> got;
    for (auto& h : dealer->heard())
        got.push_back(own(h.message));
    // The order is the order of the calls above. Amounts arrive as text, so a buy-in of 2000
    // becomes "2000", while seat numbers and gift ids stay numbers; the seat of both actions comes
    // from the local seat hook.
    const std::vector<json> expected {
        { { "eventName", "GameTableDiscovery" } },
        { { "eventName", "GiftMessage" }, { "giftId", 7 }, { "recipientPlayerId", "player-2" } },
        { { "eventName", "GiftAllMessage" }, { "giftId", 9 } },
        { { "eventName", "ShowHand" }, { "seatNumber", 3 } },
        { { "eventName", "GameRoundAction" }, { "action", "FOLD" }, { "seatNumber", 3 } },
        { { "eventName", "GameRoundAction" }, { "action", "RAISE" }, { "seatNumber", 3 }, { "bet", "123456789012345678901234567890" } },
        { { "eventName", "SeatPlayer" }, { "seatNumber", 5 }, { "buyInAmount", "2000" } },
        { { "eventName", "SeatPlayer" }, { "seatNumber", 6 }, { "buyInAmount", "2500" }, { "password", "secret" } },
        { { "eventName", "UnseatPlayer" } },
        { { "eventName", "ChatMessage" }, { "message", "Zoë: café ♠♥ 日本" } },
    };
    EXPECT_EQ(got, expected);
    // Parsing turns an escape and the raw character into the same string, so only the unparsed
    // body can tell them apart.
    EXPECT_EQ(dealer->heard().back().body.find("\\u"), std::string::npos) << "multi-byte characters go as UTF-8";
}

TEST_F(TableChannelBroker, OnlyDeliveriesAddressedToTheTableOrThePlayerAreReceived)
{
    auto dealer = dealerFor("T102");
    visit("T102");
    const std::string priv = "T102." + std::string(kToken);
    struct Case {
        const char* text;
        std::string routingKey;
        std::optional<std::string> correlationId;
        bool received;
    };
    // Each routing key here is one of the two the queue is bound to, so the broker delivers all
    // six. Whatever is missing at the end was dropped by the client because of its correlation id:
    // T999 fails even though it came under key T102.
    const std::vector<Case> cases {
        { "table", "T102", std::string("T102"), true },
        { "private", priv, priv, true },
        { "empty id, table key", "T102", std::string(""), true },
        { "no id, private key", priv, std::nullopt, true },
        { "another table's id", "T102", std::string("T999"), false },
        { "another player's id", "T102", std::string("T102.someone-else"), false },
    };
    for (auto& c : cases)
        dealer->publish(c.routingKey, json({ { "eventName", "ChatMessage" }, { "message", c.text } }).dump(), c.correlationId);
    // Deliveries keep their order: once the last one is here, every earlier one is too.
    dealer->tell({ { "eventName", "ChatMessage" }, { "message", "end" } });
    // Reading back() needs an event to be there; the visit has already logged table_joining. The
    // type is tested first so that the message key is looked up only on chat events.
    ASSERT_TRUE(waitFor([&] { return events.heard().back().type == ChatEvent::CHAT && events.heard().back().data["message"] == "end"; }));
    std::vector<std::string> got;
    for (auto& h : events.heard())
        if (h.type == ChatEvent::CHAT)
            got.push_back(h.data["message"]);
    std::vector<std::string> expected;
    for (auto& c : cases)
        if (c.received)
            expected.push_back(c.text);
    expected.push_back("end");
    EXPECT_EQ(got, expected);
}

TEST_F(TableChannelBroker, TheJoiningPingNeverGoesAndTheNextIsHeldUntilTheChannelOpens)
{
    auto dealer = dealerFor("T103");
    // Connects without visit(), whose wait would let the broker answer before the clock moves.
    channel.connectToTable(table("T103"));
    // One second passes before the broker has answered anything: the tick's ping is held.
    m_time.advance(1000);
    ASSERT_TRUE(dealerHears(*dealer, "Ping"));
    auto pings = dealer->heardNamed("Ping");
    // The ping carries its number as seqNumber, while the pong below returns it as seqNum.
    EXPECT_EQ(pings.front()["seqNumber"], 1);
    // Nothing may overtake the held ping: it is the first message of the visit that the dealer
    // hears.
    EXPECT_EQ(dealer->heard().front().message["eventName"], "Ping");
    // The ping goes out on the publish side and can reach the dealer before the private key is
    // bound. A pong sent that early would have no queue to go to and the broker would drop it.
    ASSERT_TRUE(waitFor([&] { return bound(0); }));

    // The first pong completes the joining: TABLE_JOINED, then the discovery.
    dealer->tellPlayer(kToken, { { "eventName", "Pong" }, { "seqNum", 1 } });
    // The discovery follows TABLE_JOINED, so waiting for it means the event count below is already
    // settled.
    ASSERT_TRUE(dealerHears(*dealer, "GameTableDiscovery"));
    EXPECT_EQ(events.count(HouseEvent::TABLE_JOINED), 1u);
    EXPECT_EQ(ping.period(), PingHandler::kJoinedPeriod);

    // A second visit: its first ping on the wire is the counter plus 2.
    channel.disconnect();
    // Read before the new visit moves it on. The numbering continues across visits: a counter of 5
    // here means the new dealer's first ping carries 7, not 1.
    auto counter = ping.waitingOnPing();
    auto second = dealerFor("T104");
    visit("T104");
    m_time.advance(1000);
    ASSERT_TRUE(dealerHears(*second, "Ping"));
    EXPECT_EQ(second->heardNamed("Ping").front()["seqNumber"], counter + 2);
}

TEST_F(TableChannelBroker, DisconnectUnbindsClosesAndForgetsTheVisit)
{
    auto dealer = dealerFor("T105");
    visit("T105");
    // A delivery comes after the last Bind-Ok on the socket: once it is heard, no request
    // of the subscribe side waits for an answer.
    dealer->tell({ { "eventName", "NewBettingRound" } });
    ASSERT_TRUE(hubHears(HouseEvent::BETTINGROUND_NEW));
    // Capture starts only now, so the check at the end concerns what disconnecting itself logs.
    test::ChannelLogCapture log;
    channel.disconnect();
    // The event and the cleared table are checked without running the loop in between, so both
    // have to happen inside disconnect() and not on the broker's answer.
    EXPECT_EQ(events.types().back(), HouseEvent::DISCONNECTED);
    EXPECT_EQ(channel.getCurrentTable(), nullptr);
    // The frames are read only after the client has closed its socket, when no more can follow.
    ASSERT_TRUE(waitFor([&] { return tap->link(0).clientClosed; }));
    auto sent = tap->clientFrames(0);
    auto names = test::methodNames(sent);
    // Both unbinds go, the private key first, without waiting for answers, and then the
    // close, which does not wait either.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()), (std::vector<std::string> { "1:50.50", "1:50.50", "0:10.60" }))
        << ::testing::PrintToString(names);
    auto close = arguments(method(sent, 0, 10, 60));
    EXPECT_EQ(close.shortInt(), 200);
    EXPECT_EQ(close.shortStr(), "Goodbye");
    const std::string keys[] = { "T105." + std::string(kToken), "T105" };
    for (int i = 0; i < 2; ++i) {
        // Reads past the leading short and the queue name to reach the exchange and the key, which
        // must match the binds made at the start.
        auto unbindArgs = arguments(method(sent, 1, 50, 50, i));
        unbindArgs.shortInt();
        unbindArgs.shortStr();
        EXPECT_EQ(unbindArgs.shortStr(), TableChannel::kClientExchange);
        EXPECT_EQ(unbindArgs.shortStr(), keys[i]);
    }
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(TableChannelBroker, LeavingTheTableEndsTheVisitAfterTellingOfIt)
{
    auto dealer = dealerFor("T106");
    visit("T106");
    events.clear();
    channel.leaveTable();
    EXPECT_EQ(seat, 0);
    // The order matters to listeners: they hear that the table was left before they hear of the
    // disconnection. Both events come out during leaveTable() itself.
    EXPECT_EQ(events.types(), (std::vector<std::string> { "table_left", "houseevent_disconnected" }));
    ASSERT_TRUE(waitFor([&] { return tap->link(0).clientClosed; }));
}

TEST_F(TableChannelBroker, AVisitStartedWhileAnotherIsOpenEndsTheOldConnectionFirst)
{
    auto first = dealerFor("T107");
    auto second = dealerFor("T108");
    visit("T107");
    events.clear();
    visit("T108");
    // Switching tables is not reported as a disconnection: the hub hears only that the new table
    // is being joined.
    EXPECT_EQ(events.types(), (std::vector<std::string> { "table_joining" }));
    ASSERT_TRUE(waitFor([&] { return tap->link(0).clientClosed; }));
    EXPECT_EQ(tap->links(), 2u);

    // The old table speaks first, so if its subscription were still alive its chat would probably
    // come in ahead of the new one.
    first->tell({ { "eventName", "ChatMessage" }, { "message", "old table" } });
    second->tell({ { "eventName", "ChatMessage" }, { "message", "new table" } });
    ASSERT_TRUE(hubHears(ChatEvent::CHAT));
    channel.sendChatMessage("to the new table");
    // This round trip gives a stray delivery from the old table time to arrive before the chats
    // are counted.
    ASSERT_TRUE(dealerHears(*second, "ChatMessage"));
    EXPECT_EQ(events.count(ChatEvent::CHAT), 1u);
    EXPECT_EQ(events.heard().back().data["message"], "new table");
    EXPECT_TRUE(first->heardNamed("ChatMessage").empty());
}

TEST_F(TableChannelBroker, ReceivedMessagesArriveWithTheirTextUnchanged)
{
    auto dealer = dealerFor("T109");
    visit("T109");
    // Mixes characters of two, three and four bytes in UTF-8, such as ë, 日 and 🂡.
    const std::string line = "Zoë, café, Straße, 日本 ♠♥ 🂡";
    dealer->tell({ { "eventName", "ChatMessage" }, { "playerId", "player-2" }, { "message", line } });
    dealer->tell({ { "eventName", "PlayerSeated" }, { "playerId", "Jérôme" }, { "seatNumber", 2 }, { "chips", 5000 } });
    ASSERT_TRUE(hubHears(HouseEvent::TABLE_SITDOWN));
    // Deliveries keep their order, so the chat is the event just before the seating that was
    // waited for.
    EXPECT_EQ(events.heard()[events.heard().size() - 2].data["message"], line);
    EXPECT_EQ(events.heard().back().data["playerId"], "Jérôme");
    EXPECT_EQ(events.heard().back().data["chips"], "5000");
}

TEST_F(TableChannelBroker, BadMessagesAreDroppedAndLoggedAndTheVisitGoesOn)
{
    auto dealer = dealerFor("T110");
    visit("T110");
    test::ChannelLogCapture log;
    // Sent with the right key and correlation id, so it gets past the address check and fails only
    // at parsing.
    dealer->publish("T110", "this is not json", std::string("T110"));
    dealer->tell({ { "eventName", "PlayerSeated" }, { "playerId", "p" }, { "seatNumber", 12 }, { "chips", "1" } });
    dealer->tell({ { "eventName", "GameActionRequired" } });
    // A good message after the three bad ones marks the end: once it is heard, they have been
    // dealt with, and it also shows that the visit survived them.
    dealer->tell({ { "eventName", "NewBettingRound" } });
    ASSERT_TRUE(hubHears(HouseEvent::BETTINGROUND_NEW));
    EXPECT_EQ(events.types(), (std::vector<std::string> { "table_joining", "action_newbettinground" }));
    EXPECT_TRUE(log.has("not JSON"));
    EXPECT_TRUE(log.has("PlayerSeated dropped: seatNumber"));
    EXPECT_TRUE(log.has("GameActionRequired dropped: seatNumber is missing"));
}

TEST_F(TableChannelBroker, TableDestroyedEndsTheVisitAndNothingAfterItIsHandled)
{
    auto dealer = dealerFor("T111");
    visit("T111");
    events.clear();
    dealer->tell({ { "eventName", "TableDestroyed" }, { "reason", "Maintenance" } });
    // Sent at once, so it may already be on its way when the client handles the destruction. It
    // must still raise no event.
    dealer->tell({ { "eventName", "NewBettingRound" } });
    ASSERT_TRUE(hubHears(HouseEvent::DISCONNECTED));
    // The events are compared only after the link has closed, when a late delivery would have
    // shown up.
    ASSERT_TRUE(waitFor([&] { return tap->link(0).clientClosed; }));
    EXPECT_EQ(events.types(), (std::vector<std::string> { "table_destroyed", "houseevent_disconnected" }));
    EXPECT_EQ(events.heard()[0].data["reason"], "Maintenance");
}
