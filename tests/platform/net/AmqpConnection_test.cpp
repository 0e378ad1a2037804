/*
 * Checks AmqpConnection's behaviour on the wire: the handshake, framing, channel requests, held
 * publishes, deliveries, heartbeats and closing. Tests call the fixture's helpers in protocol
 * order: awaitHeader connects, sendStart and open carry the handshake on, and consuming adds a
 * channel with a consumer. Client and peer share one loop that moves while a test turns it, so an
 * expected frame is awaited through nextFrame, which also takes it off the peer's buffer. What the
 * client reports lands in opened and closedReasons, which start clears when it builds a new pair.
 */
#include "platform/log/Log.h"
#include "platform/net/AmqpConnection.h"
#include "platform/time/Clock.h"
#include "platform/time/Loop.h"
#include "support/NetAmqpFrames.h"
#include "support/NetLoopWait.h"
#include "support/NetScriptedPeer.h"

#include <gtest/gtest.h>

using namespace platform;
namespace a = test::amqp;

namespace {

// The client against a scripted broker on loopback: each test plays the broker's side
// frame by frame, including frames a real broker would never send.
struct AmqpScriptTest : ::testing::Test {
    ManualClock clock;
    // Members are destroyed in reverse order, so the connection goes first, then the peer, and
    // only then the loop both of them run on.
    Loop loop { clock };
    std::unique_ptr<test::NetScriptedPeer> peer;
    std::shared_ptr<AmqpConnection> conn;
    std::vector<std::string> closedReasons;
    std::vector<std::string> logLines;
    int logSink { 0 };
    bool opened { false };

    void SetUp() override
    {
        // In place before the first client exists, so lines logged while one is created are kept
        // too. It captures this, so TearDown has to remove it.
        logSink = Log::addSink([this](LogLevel, const std::string& line) { logLines.push_back(line); });
        start();
    }
    // A fresh scripted broker and a client for it.
    void start(bool sendHeartbeats = false)
    {
        // The old client goes before its peer is replaced and before the records are cleared, so
        // nothing it reports on the way out is counted against the next one.
        conn.reset();
        peer = std::make_unique<test::NetScriptedPeer>(loop);
        closedReasons.clear();
        opened = false;
        conn = AmqpConnection::create({ "127.0.0.1", peer->port(), "/tables", "dealer", "s3cret-pass", sendHeartbeats }, loop);
        conn->onOpen = [this] { opened = true; };
        conn->onClosed = [this](const std::string& reason) { closedReasons.push_back(reason); };
    }
    void TearDown() override
    {
        Log::removeSink(logSink);
        for (auto& line : logLines)
            EXPECT_EQ(line.find("s3cret-pass"), std::string::npos) << line;
    }

    // Waits for one whole frame and removes just that from the peer. takeFrame works on a copy,
    // and the difference in size tells how much it used: with 30 bytes received and 18 left in the
    // copy, 12 are taken and the start of the next frame stays. A client that closes without a
    // frame ends the wait too; the throw then stops the test, as there is nothing to return.
    a::Frame nextFrame()
    {
        std::optional<a::Frame> f;
        std::string buffer;
        EXPECT_TRUE(test::runUntil(loop, [&] {
            buffer = peer->received();
            f = a::takeFrame(buffer);
            return f.has_value() || peer->clientClosed();
        }));
        if (!f)
            throw std::runtime_error("no frame from the client");
        peer->take(peer->received().size() - buffer.size());
        return *f;
    }
    // Type 1 marks a method frame. The class and method ids are the first four octets of its
    // payload, which is why tests skip four before they compare arguments.
    void expectMethod(const a::Frame& f, std::uint16_t channel, std::uint16_t classId, std::uint16_t methodId)
    {
        EXPECT_EQ(f.type, 1);
        EXPECT_EQ(f.channel, channel);
        EXPECT_EQ(f.classId(), classId);
        EXPECT_EQ(f.methodId(), methodId);
    }

    // Starts the connection and consumes the eight octets a client sends before its first frame.
    // They have to be taken off here, or nextFrame would try to read them as a frame.
    void awaitHeader()
    {
        conn->connect();
        ASSERT_TRUE(test::runUntil(loop, [&] { return peer->received().size() >= 8; }));
        // The length is given because the last octet is zero, and a plain literal would end before
        // it.
        EXPECT_EQ(peer->take(8), std::string("AMQP\x01\x01\x08\x00", 8));
    }
    void sendStart(std::string serverProperties = a::table({ { "product", "RabbitMQ" } }))
    {
        peer->send(a::method(0, 10, 10, a::u8(8) + a::u8(0) + serverProperties + a::longStr("PLAIN AMQPLAIN") + a::longStr("en_US")));
    }
    // Runs the handshake up to an open connection with the given frame maximum.
    void open(std::uint32_t frameMax = 131072)
    {
        awaitHeader();
        sendStart();
        expectMethod(nextFrame(), 0, 10, 11);
        // Tune carries the channel maximum, the frame maximum and the heartbeat interval, in that
        // order. The client answers with two frames in a row, Tune-Ok and Connection.Open.
        peer->send(a::method(0, 10, 30, a::u16(0) + a::u32(frameMax) + a::u16(60)));
        expectMethod(nextFrame(), 0, 10, 31);
        expectMethod(nextFrame(), 0, 10, 40);
        peer->send(a::method(0, 10, 41, a::shortStr("")));
        ASSERT_TRUE(test::runUntil(loop, [&] { return opened; }));
    }
    // Opens channel 1 and starts a consumer with tag "q1" that keeps what it receives.
    std::shared_ptr<AmqpChannel> consuming(std::vector<AmqpMessage>& received)
    {
        // The consumer is asked for before the broker has answered the channel's open, so the
        // client holds that request until the 20/11 reply. The callback keeps a reference to
        // received, so the vector has to outlive the last delivery.
        auto ch = conn->openChannel();
        ch->consume("q1", "q1", [&received](AmqpMessage& m) { received.push_back(std::move(m)); });
        expectMethod(nextFrame(), 1, 20, 10);
        peer->send(a::method(1, 20, 11));
        expectMethod(nextFrame(), 1, 60, 20);
        peer->send(a::method(1, 60, 21, a::shortStr("q1")));
        return ch;
    }
    // Only the Basic.Deliver method: a content header and, for a body that is not empty, body
    // frames have to follow before the client has a whole message. The consumer tag matches the
    // one consuming registers, and 7 is the delivery tag.
    std::string deliver(std::string_view key)
    {
        return a::method(1, 60, 60, a::shortStr("q1") + a::u64(7) + a::u8(0) + a::shortStr("ex") + a::shortStr(key));
    }
    // The connection ended with a reason holding `expected`, reported once, socket closed.
    void expectClosed(const std::string& expected)
    {
        ASSERT_TRUE(test::runUntil(loop, [&] { return !closedReasons.empty() && peer->clientClosed(); }));
        // Two more turns give a second report the chance to arrive before the count is checked.
        loop.runOnce();
        loop.runOnce();
        ASSERT_EQ(closedReasons.size(), 1u);
        EXPECT_NE(closedReasons[0].find(expected), std::string::npos) << closedReasons[0];
        EXPECT_EQ(conn->state(), AmqpConnection::State::Closed);
    }
};

}

TEST_F(AmqpScriptTest, HandshakeSpeaksAmqplainAndEchoesTune)
{
    awaitHeader();
    sendStart();
    auto startOk = nextFrame();
    expectMethod(startOk, 0, 10, 11);
    a::NetAmqpReader r(startOk.payload);
    r.longInt();
    // A table has the shape of a long string, a 32-bit length and then that many octets, so this
    // reads the client's properties whole and leaves the reader at the mechanism.
    auto props = r.longStr();
    for (auto name : { "product", "version", "platform" })
        EXPECT_NE(props.find(name), std::string::npos) << name;
    EXPECT_EQ(r.shortStr(), "AMQPLAIN");
    // The response is table entries without the table's own length.
    EXPECT_EQ(r.longStr(), a::shortStr("LOGIN") + "S" + a::longStr("dealer") + a::shortStr("PASSWORD") + "S" + a::longStr("s3cret-pass"));
    EXPECT_EQ(r.shortStr(), "en_US");

    peer->send(a::frame(8, 0, "")); // heartbeats are skipped, in the handshake too
    peer->send(a::method(0, 10, 30, a::u16(2047) + a::u32(65536) + a::u16(30)));
    auto tuneOk = nextFrame();
    expectMethod(tuneOk, 0, 10, 31);
    EXPECT_EQ(tuneOk.payload.substr(4), a::u16(2047) + a::u32(65536) + a::u16(30));
    auto openFrame = nextFrame();
    expectMethod(openFrame, 0, 10, 40);
    EXPECT_EQ(openFrame.payload.substr(4), a::shortStr("/tables") + a::shortStr("") + a::u8(1));
    EXPECT_FALSE(opened);
    peer->send(a::method(0, 10, 41, a::shortStr("")));
    ASSERT_TRUE(test::runUntil(loop, [&] { return opened; }));
    EXPECT_EQ(conn->frameMax(), 65536u);
}

TEST_F(AmqpScriptTest, AFrameMaximumAboveTheClientsLimitIsAnsweredWithTheLimit)
{
    struct Case {
        std::uint32_t offered;
        std::uint32_t answered;
    };
    const Case cases[] = {
        { 131072, 131072 }, // what RabbitMQ offers goes back as it came
        { AmqpConnection::kFrameMaxLimit, AmqpConnection::kFrameMaxLimit },
        { 0, AmqpConnection::kFrameMaxLimit }, // no limit from the broker
        { 0xFFFFFFFF, AmqpConnection::kFrameMaxLimit },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.offered);
        start();
        awaitHeader();
        sendStart();
        expectMethod(nextFrame(), 0, 10, 11);
        peer->send(a::method(0, 10, 30, a::u16(0) + a::u32(c.offered) + a::u16(0)));
        auto tuneOk = nextFrame();
        expectMethod(tuneOk, 0, 10, 31);
        EXPECT_EQ(tuneOk.payload.substr(4), a::u16(0) + a::u32(c.answered) + a::u16(0));
        expectMethod(nextFrame(), 0, 10, 40);
        peer->send(a::method(0, 10, 41, a::shortStr("")));
        ASSERT_TRUE(test::runUntil(loop, [&] { return opened; }));
        EXPECT_EQ(conn->frameMax(), c.answered);
    }
    // A frame announced far beyond the agreed maximum closes at once: nothing of it is
    // waited for or kept.
    peer->send(a::u8(1) + a::u16(0) + a::u32(0xFFFFFFF0));
    // This runs on the last row's connection. Only the seven octets of a frame header were sent,
    // so the client has to decide from the length alone.
    expectClosed("frame maximum");
}

TEST_F(AmqpScriptTest, RequestsGoOneAtATimeAndHeldPublishesFollowTheOpen)
{
    // Everything is asked for before the connection even exists.
    auto ch = conn->openChannel();
    std::string queue;
    std::vector<std::string> done;
    // An empty name asks the broker to pick one, and Declare-Ok brings it to the callback. The
    // bind below can already name amq.gen-1 because this test also writes the broker's answer.
    ch->declareQueue("", { .autoDelete = true }, [&](const std::string& q) {
        queue = q;
        done.push_back("declare");
    });
    ch->bindQueue("amq.gen-1", "poker.gametable.client", "T.K", [&] { done.push_back("bind"); });
    AmqpProperties props;
    props.contentType = "application/json";
    props.deliveryMode = 1;
    props.priority = 0;
    props.correlationId = "T";
    // Publishes are held up to a limit while the channel is not open: 100 fit, and the one with i
    // = 100 is turned down with false.
    for (int i = 0; i < 101; ++i)
        EXPECT_EQ(ch->publish("poker.gametable.server", "T", props, "m" + std::to_string(i)), i < 100) << i;

    open();
    expectMethod(nextFrame(), 1, 20, 10);
    loop.runOnce();
    EXPECT_TRUE(peer->received().empty()) << "a request went before Channel.Open-Ok";
    peer->send(a::method(1, 20, 11));

    // The held messages in order, each a publish, a content header and one body frame.
    for (int i = 0; i < 100; ++i) {
        auto pub = nextFrame();
        expectMethod(pub, 1, 60, 40);
        a::NetAmqpReader r(pub.payload);
        r.longInt();
        r.shortInt();
        EXPECT_EQ(r.shortStr(), "poker.gametable.server");
        EXPECT_EQ(r.shortStr(), "T");
        EXPECT_EQ(r.octet(), 0);
        auto hdr = nextFrame();
        EXPECT_EQ(hdr.type, 2);
        auto body = "m" + std::to_string(i);
        // 0x9C00 has one bit for each property present: 0x8000 content type, 0x1000 delivery mode,
        // 0x0800 priority and 0x0400 correlation id. The values follow in that order, and priority
        // 0 is still written because it was set.
        EXPECT_EQ(hdr.payload, a::u16(60) + a::u16(0) + a::u64(body.size()) + a::u16(0x9C00) + a::shortStr("application/json")
                + a::u8(1) + a::u8(0) + a::shortStr("T"));
        auto bodyFrame = nextFrame();
        EXPECT_EQ(bodyFrame.type, 3);
        EXPECT_EQ(bodyFrame.payload, body);
        if (HasFailure())
            return;
    }
    // The declare was asked for before the publishes but leaves after them: held messages go out
    // as soon as the channel opens.
    auto declare = nextFrame();
    expectMethod(declare, 1, 50, 10);
    EXPECT_EQ(declare.payload.substr(4), a::u16(0) + a::shortStr("") + a::u8(0x08) + a::u32(0));
    loop.runOnce();
    EXPECT_TRUE(peer->received().empty()) << "the bind went before Declare-Ok";
    peer->send(a::method(1, 50, 11, a::shortStr("amq.gen-1") + a::u32(0) + a::u32(0)));
    auto bind = nextFrame();
    expectMethod(bind, 1, 50, 20);
    EXPECT_EQ(bind.payload.substr(4), a::u16(0) + a::shortStr("amq.gen-1") + a::shortStr("poker.gametable.client") + a::shortStr("T.K") + a::u8(0) + a::u32(0));
    peer->send(a::method(1, 50, 21));
    ASSERT_TRUE(test::runUntil(loop, [&] { return done.size() == 2; }));
    EXPECT_EQ(queue, "amq.gen-1");
    EXPECT_EQ(done, (std::vector<std::string> { "declare", "bind" }));
}

TEST_F(AmqpScriptTest, DeliveriesAreReassembledAcrossBodyFrames)
{
    open();
    std::vector<AmqpMessage> received;
    auto ch = consuming(received);
    std::string props = a::shortStr("application/json") + a::u8(1) + a::u8(0) + a::shortStr("T");
    // The size counts octets, not characters: é and ö take two each in UTF-8, so 13 are announced
    // and come as 6 and 7. Heartbeats on channel 0 sit between the parts and must not disturb the
    // assembly.
    peer->send(deliver("T") + a::frame(8, 0, "") + a::header(1, std::string("héllo wörld").size(), 0x9C00, props) + a::body(1, "héllo") + a::frame(8, 0, "") + a::body(1, " wörld"));
    // With a size of 0 no body frame follows, so the content header alone completes the message.
    peer->send(deliver("T.K") + a::header(1, 0));
    ASSERT_TRUE(test::runUntil(loop, [&] { return received.size() == 2 || !closedReasons.empty(); }));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].body, "héllo wörld");
    EXPECT_EQ(received[0].routingKey, "T");
    EXPECT_EQ(received[0].exchange, "ex");
    EXPECT_EQ(received[0].deliveryTag, 7u);
    EXPECT_EQ(received[0].properties.contentType, "application/json");
    EXPECT_EQ(received[0].properties.deliveryMode, 1);
    EXPECT_EQ(received[0].properties.priority, 0);
    EXPECT_EQ(received[0].properties.correlationId, "T");
    EXPECT_FALSE(received[0].properties.replyTo.has_value());
    EXPECT_EQ(received[1].body, "");
    EXPECT_EQ(received[1].routingKey, "T.K");
}

TEST_F(AmqpScriptTest, CloseSendsGoodbyeAndDoesNotWaitForCloseOk)
{
    open();
    conn->close();
    // The second call must do nothing; the empty buffer at the end shows that no second
    // Connection.Close was sent.
    conn->close();
    EXPECT_EQ(conn->state(), AmqpConnection::State::Closed);
    auto close = nextFrame();
    expectMethod(close, 0, 10, 60);
    EXPECT_EQ(close.payload.substr(4), a::u16(200) + a::shortStr("Goodbye") + a::u16(0) + a::u16(0));
    expectClosed("closed by the client");
    EXPECT_TRUE(peer->received().empty());
}

TEST_F(AmqpScriptTest, NothingRunsAfterTheOwnerDropsTheConnectionInACallback)
{
    open();
    auto ch = conn->openChannel();
    int calls = 0;
    ch->consume("q1", "q1", [&](AmqpMessage&) {
        ++calls;
        // Drops the test's only reference while the connection is still in the middle of handling
        // this delivery.
        conn.reset();
    });
    expectMethod(nextFrame(), 1, 20, 10);
    peer->send(a::method(1, 20, 11));
    expectMethod(nextFrame(), 1, 60, 20);
    peer->send(a::method(1, 60, 21, a::shortStr("q1")));
    auto one = deliver("T") + a::header(1, 1) + a::body(1, "x");
    // Both messages go in one send, so the second can already be in the client's hands when the
    // first callback drops the connection.
    peer->send(one + one);
    ASSERT_TRUE(test::runUntil(loop, [&] { return peer->clientClosed(); }));
    EXPECT_EQ(calls, 1);
}

// Each row plays the broker up to a point, then misbehaves; the client must close the
// socket and report it once with a reason that says what went wrong.
TEST_F(AmqpScriptTest, BrokenOrHostileInputClosesCleanly)
{
    // How far things get before the bad input: the client has sent its protocol header, has sent
    // its login, is open, or has a consumer running.
    enum class Stage { Header, StartOk, Open, Consuming };
    struct Case {
        const char* name;
        Stage stage;
        std::function<std::string(AmqpScriptTest&)> bytes;
        const char* reason;
        bool hangUp { false };
    };
    // Limits are tested by one: open(4096) makes 4097 too long, and kMaxBodySize + 1 is refused
    // from the content header, before any body is sent. Truncated data is a length that promises
    // more than the frame holds, such as a table of 500 octets. A hang-up before Start is reported
    // as a broken handshake, but the same hang-up after Start-Ok as a refused login.
    std::vector<Case> cases = {
        { "frame end octet", Stage::Open, [](auto&) { auto f = a::method(0, 10, 61); f.back() = '\x00'; return f; }, "frame-end" },
        { "over the frame maximum", Stage::Open, [](auto&) { return a::u8(1) + a::u16(0) + a::u32(4097); }, "frame maximum" },
        { "unknown frame type", Stage::Open, [](auto&) { return a::frame(9, 0, "abc"); }, "unknown type" },
        { "truncated table", Stage::Header,
            [](auto&) { return a::method(0, 10, 10, a::u8(8) + a::u8(0) + a::u32(500) + "\x07product"); }, "malformed Connection.Start" },
        { "truncated short string", Stage::Consuming,
            [](auto&) { return a::method(1, 60, 60, a::u8(200) + "q1"); }, "malformed Basic.Deliver" },
        { "body longer than its header", Stage::Consuming,
            [](AmqpScriptTest& t) { return t.deliver("T") + a::header(1, 3) + a::body(1, "abcd"); }, "longer than its header" },
        { "body without a header", Stage::Consuming, [](auto&) { return a::body(1, "abcd"); }, "without a content header" },
        { "body over the client's limit", Stage::Consuming,
            [](AmqpScriptTest& t) { return t.deliver("T") + a::header(1, AmqpConnection::kMaxBodySize + 1); }, "over the client's limit" },
        { "method inside content", Stage::Consuming,
            [](AmqpScriptTest& t) { return t.deliver("T") + a::header(1, 3) + t.deliver("T"); }, "inside a message's content" },
        { "frame for a channel never opened", Stage::Open, [](auto&) { return a::method(9, 20, 11); }, "channel 9" },
        { "closes mid-handshake", Stage::Header, [](auto&) { return std::string(); }, "during the handshake", true },
        { "refused login", Stage::StartOk, [](auto&) { return std::string(); }, "login refused", true },
        { "refused virtual host", Stage::Open,
            [](auto&) { return a::method(0, 10, 60, a::u16(530) + a::shortStr("NOT_ALLOWED - access to vhost '/tables' refused") + a::u16(10) + a::u16(40)); },
            "530 NOT_ALLOWED" },
        { "a protocol header back", Stage::Header, [](auto&) { return std::string("AMQP\x00\x00\x09\x01", 8); }, "protocol version" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(); // a fresh broker and client for every row
        std::vector<AmqpMessage> received;
        std::shared_ptr<AmqpChannel> ch;
        switch (c.stage) {
        case Stage::Header:
            awaitHeader();
            break;
        case Stage::StartOk:
            awaitHeader();
            sendStart();
            expectMethod(nextFrame(), 0, 10, 11);
            break;
        case Stage::Open:
            open(4096);
            break;
        case Stage::Consuming:
            open(4096);
            ch = consuming(received);
            break;
        }
        peer->send(c.bytes(*this));
        if (c.hangUp)
            peer->hangUp();
        else
            expectClosed(c.reason);
        if (c.hangUp) {
            // expectClosed would also wait for the peer to see the client close, which is not
            // asked for once the peer itself has hung up.
            ASSERT_TRUE(test::runUntil(loop, [&] { return !closedReasons.empty(); }));
            loop.runOnce();
            ASSERT_EQ(closedReasons.size(), 1u);
            EXPECT_NE(closedReasons[0].find(c.reason), std::string::npos) << closedReasons[0];
        }
        EXPECT_TRUE(received.empty());
        if (ch) {
            EXPECT_FALSE(ch->publish("x", "y", {}, "z")) << "publish after the connection closed";
        }
        if (HasFailure())
            return;
    }
}

// An owner that asks for heartbeats gets one every half of the interval agreed in Tune (the
// broker's, unchanged); by default none goes out however long the link is quiet.
TEST_F(AmqpScriptTest, HeartbeatsGoOutAtHalfTheAgreedIntervalOnlyWhenAsked)
{
    auto quiet = [&] {
        for (int turn = 0; turn < 5; ++turn)
            loop.runOnce();
        return peer->received().empty();
    };
    for (bool asked : { false, true }) {
        start(asked);
        open(); // the broker proposes 60 s
        ASSERT_TRUE(quiet()) << asked;
        if (!asked) {
            // Five whole intervals of 60 s, so ten beats would have been due.
            loop.advance(300000);
            EXPECT_TRUE(quiet());
            continue;
        }
        for (int beat = 0; beat < 2; ++beat) {
            // Half of 60 s is 30000 ms: nothing at 29999, a frame one millisecond later. The
            // second round shows that the wait starts again after a beat.
            loop.advance(29999);
            EXPECT_TRUE(quiet()) << beat;
            loop.advance(1);
            auto frame = nextFrame();
            EXPECT_EQ(frame.type, 8);
            EXPECT_EQ(frame.channel, 0);
            EXPECT_TRUE(frame.payload.empty());
        }
    }
}
