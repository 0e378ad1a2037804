/*
 * Runs a real Dealer against a RabbitMQ broker and plays the part of the game's client over a
 * second connection. SetUp starts the dealer on a table of the test's own and waits until the
 * client's queue is bound. From then on tests publish events to the server exchange, and what
 * comes back is appended to heard, which the find helpers search. Everything shares one event
 * loop, so messages move only while waitFor or runOnce turns it. The tests cover a full hand, bad
 * input, stopping, a table added later and a lost link.
 */
#include "localserver/dealer/Dealer.h"

#include "localserver/dealer/TestBank.h"
#include "support/BrokerFixture.h"
#include "support/ChannelWireTap.h"

#include "platform/net/AmqpChannel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

using localserver::Dealer;
using nlohmann::json;

namespace {

// The dealer on the private RabbitMQ, and one client that talks to it over the wire as the
// game's client does: a server-named queue bound to the table key and its private key on
// the client exchange, messages published to the server exchange with the table id.
class DealerBroker : public test::BrokerFixture {
protected:
    void SetUp() override
    {
        test::BrokerFixture::SetUp();
        // The base may have skipped the test or failed, and that only returns from the base's own
        // SetUp. Without this check the code below would go on without a usable broker.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Broker tests run side by side on one broker: each plays a table of its own.
        m_tableId = std::string("dealer-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-"
            + std::to_string(::getpid());
        bank.addPlayer("alice", 10000);
        localserver::Bank::Table table;
        table.tableId = m_tableId;
        table.name = "Broker Street";
        table.smallBlind = 10;
        table.bigBlind = 20;
        table.minBuyIn = 200;
        table.maxBuyIn = 2000;
        bank.addTable(table);

        // Delays are cut to milliseconds so that a hand finishes well within a wait, and the draws
        // are fixed so that runs are repeatable.
        auto& options = m_options;
        options.host = m_params.host;
        options.port = m_params.port;
        options.vhost = m_params.virtualHost;
        options.user = m_params.login;
        options.password = m_params.password;
        options.roundDelayMs = 600; // room to stand up between hands
        options.botDelayMs = 20;
        options.dealCardMs = 0;
        options.streetDelayMs = 10;
        options.showdownDelayMs = 50;
        options.botSeats = 1;
        options.tableScanMs = 50;
        options.random = test::fixedDraws(7);
        dealer = std::make_unique<Dealer>(m_loop, bank, options);
        dealer->start();
        // Starting only begins the work; the dealer becomes ready while the loop turns. Anything
        // published before it listens could be lost.
        ASSERT_TRUE(waitFor([&] { return dealer->ready(); })) << "the dealer did not start listening";

        // The player's side speaks with the players' account.
        client = openConnection(*brokerParams());
        ASSERT_TRUE(client);
        channel = client->openChannel();
        platform::AmqpChannel::QueueOptions queue;
        queue.autoDelete = true;
        bool bound = false;
        // The broker chooses the name, so consuming and binding can only be asked for inside this
        // callback.
        channel->declareQueue("", queue, [&](const std::string& name) {
            channel->consume(name, name, [this](platform::AmqpMessage& message) {
                heard.push_back({ message.routingKey, message.properties.correlationId.value_or(""), message.body });
            });
            channel->bindQueue(name, kClientExchange, privateKey());
            // The last request on the channel carries the callback. A channel's requests are
            // handled in order, so once this one is confirmed the private binding is in place as
            // well.
            channel->bindQueue(name, kClientExchange, m_tableId, [&] { bound = true; });
        });
        ASSERT_TRUE(waitFor([&] { return bound; }));
    }
    void TearDown() override
    {
        // Still null when SetUp was skipped or failed early, and TearDown runs all the same.
        if (client)
            client->close();
        dealer.reset();
    }

    std::string privateKey() const { return m_tableId + "." + test::TestBank::tokenOf("alice"); }

    // Sends the body exactly as given, which lets a test send text that is no JSON or carries a
    // wrong token. The table id serves as both routing key and correlation id.
    void publish(const std::string& body)
    {
        platform::AmqpProperties p;
        p.contentType = "application/json";
        p.deliveryMode = 1;
        p.priority = 0;
        p.correlationId = m_tableId;
        channel->publish(kServerExchange, m_tableId, p, body);
    }
    // Adds the event name and alice's valid identity to the extra fields. These four overwrite
    // anything of the same name in extra, so a forged message has to go through publish instead.
    void send(const std::string& event, json extra = json::object())
    {
        extra["eventName"] = event;
        extra["playerId"] = "alice";
        extra["tableId"] = m_tableId;
        extra["authToken"] = test::TestBank::tokenOf("alice");
        publish(extra.dump());
    }

    struct Heard {
        std::string routingKey;
        std::string correlationId;
        std::string body;
        // Parsing without exceptions: a bad body gives a discarded value, which find passes over
        // because it is no object.
        json message() const { return json::parse(body, nullptr, false); }
    };
    // The first message of that name heard from position `from` on.
    std::optional<json> find(const std::string& event, std::size_t from = 0) const
    {
        for (std::size_t i = from; i < heard.size(); ++i) {
            auto m = heard[i].message();
            if (m.is_object() && m.value("eventName", "") == event)
                return m;
        }
        return std::nullopt;
    }
    // On a timeout the failure is recorded and a null json returned, so the test carries on to its
    // next check. Pass a position taken before sending when an earlier message of the same name
    // may already be in heard.
    json waitForMessage(const std::string& event, std::size_t from = 0)
    {
        EXPECT_TRUE(waitFor([&] { return find(event, from).has_value(); })) << "no " << event;
        return find(event, from).value_or(json());
    }

    // Declared before dealer, which is built on it, so that it is destroyed after it.
    test::TestBank bank;
    std::unique_ptr<Dealer> dealer;
    std::shared_ptr<platform::AmqpConnection> client;
    std::shared_ptr<platform::AmqpChannel> channel;
    // Grows only at the end during a test, so a position remembered earlier stays valid as a
    // starting point.
    std::vector<Heard> heard;
    std::string m_tableId;
    // Kept after SetUp so that a test can build a second dealer with a few settings changed.
    Dealer::Options m_options;
};

}

TEST_F(DealerBroker, APlayerJoinsSitsAndPlaysAHandAgainstABot)
{
    send("Ping", { { "seqNumber", 1 } });
    auto pong = waitForMessage("Pong");
    EXPECT_EQ(pong["seqNum"], 1);
    // The pong answers on the private key, and it has to be the very first thing heard.
    EXPECT_EQ(heard.front().routingKey, privateKey());
    EXPECT_EQ(heard.front().correlationId, privateKey());

    send("GameTableDiscovery");
    auto announce = waitForMessage("GameTableAnnounce");
    // Seats are numbered from 1 as far as this test goes, so 0 can mean that no bot was found. A
    // free seat is listed with an empty name.
    int botSeat = 0;
    for (const auto& entry : announce["gameTable"]["players"].items())
        if (entry.value() != "")
            botSeat = std::stoi(entry.key());
    ASSERT_NE(botSeat, 0) << "a bot keeps a lone player company";

    // Seat 5 unless the bot has it, then 6.
    const int mySeat = botSeat == 5 ? 6 : 5;
    send("SeatPlayer", { { "seatNumber", mySeat }, { "buyInAmount", "1000" } });
    std::optional<json> seated;
    // Checks the player as well as the event name, because a seating message for the bot would
    // otherwise satisfy the wait.
    ASSERT_TRUE(waitFor([&] {
        for (const auto& h : heard)
            if (auto m = h.message(); m.value("eventName", "") == "PlayerSeated" && m.value("playerId", "") == "alice")
                seated = m;
        return seated.has_value();
    }));
    EXPECT_EQ((*seated)["seatNumber"], mySeat);
    EXPECT_EQ((*seated)["chips"], "1000");
    // The buy-in leaves the account at once: 10000 - 1000 = 9000.
    EXPECT_EQ(bank.chips("alice"), 9000);

    auto hand = waitForMessage("PrivateHandDealt");
    EXPECT_EQ(hand["hand"]["cards"].size(), 2u);

    // Play: call or check whenever asked, until the winners are known.
    std::size_t seen = 0;
    bool asked = false;
    // The condition is tried again and again, so seen lives outside it. Each message is looked at
    // once, and a request to act is not answered twice.
    ASSERT_TRUE(waitFor([&] {
        for (; seen < heard.size(); ++seen) {
            auto m = heard[seen].message();
            if (m.value("eventName", "") == "GameRoundWinners")
                return true;
            // Requests to the other seat are passed over, as the dealer plays the bot itself.
            if (m.value("eventName", "") != "GameActionRequired" || m["seatNumber"] != mySeat)
                continue;
            asked = true;
            // Checks when that is offered, otherwise calls, so alice never folds and the hand runs
            // to its winners.
            bool check = std::find(m["actions"].begin(), m["actions"].end(), "CHECK") != m["actions"].end();
            send("GameRoundAction", { { "action", check ? "CHECK" : "CALL" }, { "seatNumber", mySeat } });
        }
        return false;
    }));
    EXPECT_TRUE(asked);
    auto winners = *find("GameRoundWinners");
    ASSERT_FALSE(winners["pots"].empty());
    EXPECT_FALSE(winners["pots"][0]["winners"].empty());
    EXPECT_FALSE(winners["pots"][0]["winningText"].get<std::string>().empty());
    EXPECT_TRUE(find("GameRoundActionCompleted"));

    // Standing up takes the stack the table shows back to the account.
    std::size_t before = heard.size();
    send("GameTableDiscovery");
    // Searching from before skips the announcement heard at the start, whose chips date from
    // before the hand.
    auto after = waitForMessage("GameTableAnnounce", before);
    auto stack = std::stoll(after["gameTable"]["chips"][std::to_string(mySeat)].get<std::string>());
    send("UnseatPlayer");
    ASSERT_TRUE(waitFor([&] { return bank.cashOuts["alice"] > 0; }));
    // The stack depends on who won, so it is read from the table rather than written here. With
    // 1200 in the stack, the account would end at 10200.
    EXPECT_EQ(bank.chips("alice"), 9000 + stack);
}

TEST_F(DealerBroker, HostileMessagesAreDroppedAndTheDealerCarriesOn)
{
    publish("not json at all");
    publish("[1, 2, 3]");
    publish("{}");
    publish(std::string("\xff\xfe{\"eventName\":\"Ping\"}"));
    publish(std::string(100 * 1024, '{'));
    // Well formed but with a wrong token, so it must get no pong. Its seqNumber of 5 differs from
    // the valid ping's 9, which tells the two apart.
    publish(json { { "eventName", "Ping" }, { "playerId", "alice" }, { "authToken", "stolen" }, { "seqNumber", 5 } }.dump());
    // The token is right here and the fields are wrong: an object for a seat number, and an amount
    // that is not plain digits.
    publish(json { { "eventName", "SeatPlayer" }, { "playerId", "alice" }, { "authToken", test::TestBank::tokenOf("alice") },
        { "seatNumber", json::object() }, { "buyInAmount", "1e9" } }
                .dump());
    // Published last on the same channel, so its answer arriving shows that the dealer got past
    // the messages before it.
    send("Ping", { { "seqNumber", 9 } });
    auto pong = waitForMessage("Pong");
    EXPECT_EQ(pong["seqNum"], 9);
    // Just the one pong: none of the bad messages drew an answer.
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(dealer->ready());
    EXPECT_EQ(bank.chips("alice"), 10000);
}

TEST_F(DealerBroker, StoppingCashesEveryoneOut)
{
    send("SeatPlayer", { { "seatNumber", 1 }, { "buyInAmount", "700" } });
    waitForMessage("PlayerSeated");
    EXPECT_EQ(bank.chips("alice"), 9300);
    dealer->stop();
    // Checked straight after stop with no waiting, so the 700 has to be back in the account before
    // stop returns.
    EXPECT_EQ(bank.chips("alice"), 10000);
    EXPECT_FALSE(dealer->ready());
}

TEST_F(DealerBroker, ATableMadeAfterTheStartIsServedToo)
{
    localserver::Bank::Table later;
    later.tableId = m_tableId + "-later";
    later.smallBlind = 5;
    later.bigBlind = 10;
    later.minBuyIn = 100;
    later.maxBuyIn = 1000;
    // Added while the dealer is already running, so it can only be found by the repeated scan, set
    // to 50 ms in SetUp.
    bank.addTable(later);
    bool bound = false;
    channel->declareQueue("", { false, false, false, true }, [&](const std::string& name) {
        channel->consume(name, name, [this](platform::AmqpMessage& message) {
            heard.push_back({ message.routingKey, message.properties.correlationId.value_or(""), message.body });
        });
        // Only the private key is bound for this table, so its public messages do not reach heard.
        channel->bindQueue(name, kClientExchange, later.tableId + "." + test::TestBank::tokenOf("alice"), [&] { bound = true; });
    });
    ASSERT_TRUE(waitFor([&] { return bound; }));
    // The dealer binds the new table at its next look at the list; until then pings go unheard.
    json ping = { { "eventName", "Ping" }, { "playerId", "alice" }, { "tableId", later.tableId },
        { "authToken", test::TestBank::tokenOf("alice") }, { "seqNumber", 3 } };
    platform::AmqpProperties p;
    p.correlationId = later.tableId;
    // Each try publishes a new ping, since one sent before the binding exists is dropped and not
    // kept for later. The few turns of the loop give an answer time to arrive, and several pongs
    // may come in the end.
    ASSERT_TRUE(waitFor([&] {
        channel->publish(kServerExchange, later.tableId, p, ping.dump());
        for (int i = 0; i < 5; ++i)
            m_loop.runOnce();
        return find("Pong").has_value();
    }));
    EXPECT_EQ(heard.back().routingKey, later.tableId + "." + test::TestBank::tokenOf("alice"));
}

// The dealer's broker link is cut (as a broker restart or a lost network cuts it): the
// dealer connects again by itself and its table carries on, the seated player still there.
TEST_F(DealerBroker, ALostBrokerLinkIsMadeAgainAndTheTableCarriesOn)
{
    // Stands between the dealer and the broker. The client stays connected directly, so cutting
    // the tap breaks the dealer's link alone.
    test::ChannelWireTap tap(m_loop, m_params.port);
    // The dealer from SetUp has to go first, or two dealers would serve the same table.
    dealer.reset();
    auto options = m_options;
    options.port = tap.port();
    options.reconnectDelayMs = 20;
    // Alice does not answer in this test, so a short limit keeps hands moving and new rounds
    // coming.
    options.actionTimeoutMs = 50;
    dealer = std::make_unique<Dealer>(m_loop, bank, options);
    std::vector<std::string> ended;
    int readies = 0;
    // Set before start, so that the first ready is counted too.
    dealer->onClosed = [&](const std::string& reason) { ended.push_back(reason); };
    dealer->onReady = [&] { ++readies; };
    dealer->start();
    ASSERT_TRUE(waitFor([&] { return dealer->ready(); }));

    send("GameTableDiscovery");
    auto announce = waitForMessage("GameTableAnnounce");
    // With a single bot at the table, at least one of seats 5 and 6 is free.
    const int mySeat = announce["gameTable"]["players"]["5"] == "" ? 5 : 6;
    send("SeatPlayer", { { "seatNumber", mySeat }, { "buyInAmount", "1000" } });
    waitForMessage("NewGameRound");

    for (int cut = 1; cut <= 2; ++cut) {
        tap.cut();
        // Waits for the loss to be reported as well as for ready, because right after the cut the
        // dealer may not have noticed and would still call itself ready.
        ASSERT_TRUE(waitFor([&] { return ended.size() == static_cast<std::size_t>(cut) && dealer->ready(); })) << "cut " << cut;
        // One ready comes from the start and one from each reconnection, so 2 after the first cut
        // and 3 after the second.
        EXPECT_EQ(readies, cut + 1);
        // Taken after the reconnection, so that the announcement and the new round below must come
        // over the new link.
        auto from = heard.size();
        send("GameTableDiscovery");
        auto after = waitForMessage("GameTableAnnounce", from);
        EXPECT_EQ(after["gameTable"]["players"][std::to_string(mySeat)], "alice") << "cut " << cut;
        // The seat must be kept through the cut, not cashed out and taken again.
        EXPECT_EQ(bank.cashOuts["alice"], 0);
        waitForMessage("NewGameRound", from);
    }
}
