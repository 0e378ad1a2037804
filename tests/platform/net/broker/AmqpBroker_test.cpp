/*
 * Exercises AmqpConnection and AmqpChannel against a real broker, with the connection settings and
 * the waiting supplied by BrokerFixture. Most tests subscribe a queue to some routing keys,
 * publish on another channel and compare what arrives. Declaring, binding and closing are
 * confirmed by callbacks, so a test waits for each confirmation before relying on it.
 */
#include "platform/net/AmqpConnection.h"
#include "support/BrokerFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A queue named by the broker, bound to the client exchange, consumed without acks.
struct Subscriber {
    std::shared_ptr<AmqpChannel> channel;
    std::string queue;
    std::vector<AmqpMessage> received;
    int bound { 0 };
    int unbound { 0 };
};

class AmqpBrokerTest : public test::BrokerFixture {
protected:
    // Returns once the queue has its name and every key is bound, or once the channel has closed.
    // The callbacks hold a raw pointer to the Subscriber, so the caller must keep the result for
    // as long as messages may arrive.
    std::unique_ptr<Subscriber> subscribe(AmqpConnection& conn, std::vector<std::string> keys)
    {
        auto s = std::make_unique<Subscriber>();
        auto* sub = s.get();
        sub->channel = conn.openChannel();
        // The empty name asks the broker to choose one. Consuming and binding need that name, so
        // they wait for this callback, which holds its own copy of the keys.
        sub->channel->declareQueue("", { .autoDelete = true }, [this, sub, keys](const std::string& q) {
            sub->queue = q;
            // Consuming is requested before the binds, so a consumer is in place when the first
            // message is routed here.
            sub->channel->consume(q, q, [sub](AmqpMessage& m) { sub->received.push_back(std::move(m)); });
            for (auto& key : keys)
                sub->channel->bindQueue(q, kClientExchange, key, [sub] { ++sub->bound; });
        });
        // A closed channel also ends the wait without failing it, so tests that depend on the
        // binds check bound themselves. With no keys the name alone decides.
        EXPECT_TRUE(waitFor([&] { return (!sub->queue.empty() && sub->bound == static_cast<int>(keys.size())) || sub->channel->isClosed(); }));
        return s;
    }
    // The correlation id repeats the routing key, so a receiver can be checked for both.
    static AmqpProperties tableProperties(const std::string& tableId)
    {
        AmqpProperties p;
        p.contentType = "application/json";
        p.deliveryMode = 1;
        p.priority = 0;
        p.correlationId = tableId;
        return p;
    }
};

}

TEST_F(AmqpBrokerTest, OpensTheVirtualHostAndTheBrokerNamesTheQueue)
{
    auto conn = openConnection();
    ASSERT_TRUE(conn);
    auto sub = subscribe(*conn, {});
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(sub->queue.rfind("amq.gen-", 0), 0u) << sub->queue;
    EXPECT_GT(conn->frameMax(), 0u);
}

TEST_F(AmqpBrokerTest, TwoKeysBothDeliverWithPropertiesAndBodyAsSent)
{
    auto conn = openConnection();
    ASSERT_TRUE(conn);
    auto sub = subscribe(*conn, { "T1.tok", "T1" });
    ASSERT_EQ(sub->bound, 2);

    auto pub = conn->openChannel();
    const std::string chat = R"({"eventName":"chat","text":"Zoë, café, Straße, 日本 ♠♥"})";
    EXPECT_TRUE(pub->publish(kClientExchange, "T1.tok", tableProperties("T1.tok"), chat));
    EXPECT_TRUE(pub->publish(kClientExchange, "T1", tableProperties("T1"), "{}"));
    // The queue has no binding for T2, so the exchange does not route this one to it.
    EXPECT_TRUE(pub->publish(kClientExchange, "T2", tableProperties("T2"), "not ours"));
    ASSERT_TRUE(waitFor([&] { return sub->received.size() >= 2; }));

    auto& first = sub->received[0];
    EXPECT_EQ(first.routingKey, "T1.tok");
    EXPECT_EQ(first.exchange, kClientExchange);
    EXPECT_EQ(first.body, chat);
    EXPECT_EQ(first.properties.contentType, "application/json");
    EXPECT_EQ(first.properties.deliveryMode, 1);
    EXPECT_EQ(first.properties.priority, 0);
    EXPECT_EQ(first.properties.correlationId, "T1.tok");
    // A property that was not sent must come back absent, not as an empty string.
    EXPECT_FALSE(first.properties.messageId.has_value());
    EXPECT_EQ(sub->received[1].routingKey, "T1");
    EXPECT_EQ(sub->received[1].properties.correlationId, "T1");
    EXPECT_EQ(sub->received[1].body, "{}");
}

TEST_F(AmqpBrokerTest, MessagesPublishedBeforeTheChannelOpenedArriveInOrder)
{
    auto listener = openConnection();
    ASSERT_TRUE(listener);
    auto sub = subscribe(*listener, { "T7" });

    // Created but not yet connected, so everything published now has to be held back by the
    // channel.
    auto conn = AmqpConnection::create(m_params, m_loop);
    auto pub = conn->openChannel();
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(pub->publish(kClientExchange, "T7", tableProperties("T7"), "ping " + std::to_string(i)));
    // The channel holds 100 messages before it opens; the next is refused with false and does not
    // push out an older one.
    EXPECT_FALSE(pub->publish(kClientExchange, "T7", tableProperties("T7"), "one too many"));
    conn->connect();
    ASSERT_TRUE(waitFor([&] { return sub->received.size() >= 100; }));
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(sub->received[i].body, "ping " + std::to_string(i));
    EXPECT_TRUE(waitFor([&] { return pub->isOpen(); }));
}

TEST_F(AmqpBrokerTest, UnbindStopsDelivery)
{
    auto conn = openConnection();
    ASSERT_TRUE(conn);
    auto sub = subscribe(*conn, { "T3.tok", "T3" });
    // Only the T3.tok binding goes; the queue stays bound to T3. The confirmation is awaited,
    // since a message published earlier could still be routed by the old binding.
    sub->channel->unbindQueue(sub->queue, kClientExchange, "T3.tok", [&] { ++sub->unbound; });
    ASSERT_TRUE(waitFor([&] { return sub->unbound == 1; }));

    // Both messages go through one channel, because the order relied on below is not promised
    // across channels.
    auto pub = conn->openChannel();
    pub->publish(kClientExchange, "T3.tok", tableProperties("T3.tok"), "private");
    pub->publish(kClientExchange, "T3", tableProperties("T3"), "table");
    // Deliveries keep their order, so once "table" is here "private" will never come.
    ASSERT_TRUE(waitFor([&] { return !sub->received.empty(); }));
    ASSERT_EQ(sub->received.size(), 1u);
    EXPECT_EQ(sub->received[0].body, "table");
}

TEST_F(AmqpBrokerTest, CloseDoesNotWaitForCloseOk)
{
    auto conn = openConnection();
    ASSERT_TRUE(conn);
    auto sub = subscribe(*conn, { "T4" });
    std::vector<std::string> reasons;
    conn->onClosed = [&](const std::string& r) { reasons.push_back(r); };
    conn->close();
    // The state changes inside close(), before the broker has had a chance to reply.
    EXPECT_EQ(conn->state(), AmqpConnection::State::Closed);
    // Closing again must do nothing: the list of reasons below still holds a single entry.
    conn->close();
    EXPECT_FALSE(sub->channel->publish(kClientExchange, "T4", {}, "late"));
    ASSERT_TRUE(waitFor([&] { return !reasons.empty(); }));
    // Gives a second report, if there were one, a turn in which to arrive.
    m_loop.runOnce();
    EXPECT_EQ(reasons, (std::vector<std::string> { "closed by the client" }));

    // The broker took the goodbye well: the account still opens connections.
    EXPECT_TRUE(openConnection());
}

TEST_F(AmqpBrokerTest, RefusedLoginAndVirtualHostAreReported)
{
    struct Case {
        const char* name;
        std::string login, password, vhost;
        // Looked for anywhere in the reported reason, so the wording around it may vary. 530 is
        // the AMQP reply code for a connection that is not allowed.
        const char* reason;
    };
    std::vector<Case> cases = {
        { "wrong password", m_params.login, "not-the-password", m_params.virtualHost, "login refused" },
        { "unknown virtual host", m_params.login, m_params.password, "no-such-vhost", "530" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, so the fixture's own settings stay valid for the next case.
        auto p = m_params;
        p.login = c.login;
        p.password = c.password;
        p.virtualHost = c.vhost;
        auto conn = AmqpConnection::create(p, m_loop);
        std::vector<std::string> reasons;
        bool opened = false;
        conn->onOpen = [&] { opened = true; };
        conn->onClosed = [&](const std::string& r) { reasons.push_back(r); };
        conn->connect();
        ASSERT_TRUE(waitFor([&] { return !reasons.empty(); }));
        m_loop.runOnce();
        EXPECT_FALSE(opened);
        ASSERT_EQ(reasons.size(), 1u);
        EXPECT_NE(reasons[0].find(c.reason), std::string::npos) << reasons[0];
    }
}

TEST_F(AmqpBrokerTest, ThePlayersAccountReadsTheClientExchangeAndPublishesOnlyToTheServerExchange)
{
    // The game server listens on the server exchange and would hear a player as the dealer.
    auto dealer = openConnection();
    ASSERT_TRUE(dealer);
    // Set up by hand because subscribe() binds to the client exchange, and this queue must hear
    // the server exchange.
    Subscriber server;
    server.channel = dealer->openChannel();
    server.channel->declareQueue("", { .autoDelete = true }, [&](const std::string& q) {
        server.queue = q;
        server.channel->consume(q, q, [&](AmqpMessage& m) { server.received.push_back(std::move(m)); });
        server.channel->bindQueue(q, kServerExchange, "T9", [&] { ++server.bound; });
    });
    ASSERT_TRUE(waitFor([&] { return server.bound == 1; }));

    // A second connection with the settings from brokerParams(), so the two sides can have
    // different rights on the exchanges.
    auto player = openConnection(*brokerParams());
    ASSERT_TRUE(player);
    auto sub = subscribe(*player, { "T9.tok", "T9" });
    ASSERT_EQ(sub->bound, 2);
    auto toServer = player->openChannel();
    EXPECT_TRUE(toServer->publish(kServerExchange, "T9", tableProperties("T9"), "sit me down"));
    ASSERT_TRUE(waitFor([&] { return !server.received.empty(); }));
    EXPECT_EQ(server.received[0].body, "sit me down");

    // Speaking for the dealer is refused: the broker closes the channel and nobody hears it.
    auto asDealer = player->openChannel();
    std::string refused;
    asDealer->onClosed = [&](const std::string& reason) { refused = reason; };
    // The result is not checked, because the refusal comes from the broker afterwards, as a closed
    // channel with code 403.
    asDealer->publish(kClientExchange, "T9", tableProperties("T9"), "you all win");
    ASSERT_TRUE(waitFor([&] { return !refused.empty(); }));
    EXPECT_NE(refused.find("403"), std::string::npos) << refused;
    // This queue is bound to T9 on the client exchange, so it would have received the message had
    // the broker accepted it.
    EXPECT_TRUE(sub->received.empty());
}
