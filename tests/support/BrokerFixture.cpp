/*
 * Connects tests to a real broker described by environment variables. SetUp() picks the game
 * server's account, skips the test if no broker is set, and declares both exchanges over a
 * short-lived connection before the test body runs. The waits turn the fixture's own loop, since
 * connection callbacks are delivered there.
 */
#include "support/BrokerFixture.h"

#include "support/NetLoopWait.h"

#include <cstdlib>

namespace test {

namespace {

// A variable set to an empty text counts as not set.
std::optional<std::string> environment(const char* name)
{
    const char* v = std::getenv(name);
    if (!v || !*v)
        return std::nullopt;
    return std::string(v);
}

}

std::optional<platform::AmqpConnection::Params> BrokerFixture::brokerParams()
{
    auto port = environment("PELORAX_TEST_BROKER_PORT");
    auto vhost = environment("PELORAX_TEST_BROKER_VHOST");
    auto user = environment("PELORAX_TEST_BROKER_USER");
    auto pass = environment("PELORAX_TEST_BROKER_PASS");
    if (!port || !vhost || !user || !pass)
        return std::nullopt;
    return platform::AmqpConnection::Params { "127.0.0.1", std::atoi(port->c_str()), *vhost, *user, *pass };
}

std::optional<platform::AmqpConnection::Params> BrokerFixture::dealerParams()
{
    auto params = brokerParams();
    auto user = environment("PELORAX_TEST_BROKER_DEALER_USER");
    auto pass = environment("PELORAX_TEST_BROKER_DEALER_PASS");
    // The account is replaced only when both user and password are set, so the two are not mixed
    // between accounts.
    if (params && user && pass) {
        params->login = *user;
        params->password = *pass;
    }
    return params;
}

void BrokerFixture::SetUp()
{
    auto params = dealerParams();
    if (!params)
        GTEST_SKIP() << "no broker: PELORAX_TEST_BROKER_* is not set";
    m_params = *params;

    auto conn = openConnection();
    ASSERT_TRUE(conn) << "the broker did not open a connection";
    auto ch = conn->openChannel();
    int declared = 0;
    for (auto* name : { kClientExchange, kServerExchange })
        ch->declareExchange(name, "direct", {}, [&] { ++declared; });
    // A refused declaration closes the channel, so watching for that ends the wait early and the
    // count check below reports it.
    ASSERT_TRUE(waitFor([&] { return declared == 2 || ch->isClosed(); }));
    ASSERT_EQ(declared, 2);
    conn->close();
}

std::shared_ptr<platform::AmqpConnection> BrokerFixture::openConnection(platform::AmqpConnection::Params p)
{
    auto conn = platform::AmqpConnection::create(std::move(p), m_loop);
    conn->connect();
    // Closed ends the wait as well, so a refused login returns null without using up the whole
    // time limit.
    if (!waitFor([&] { return conn->isOpen() || conn->state() == platform::AmqpConnection::State::Closed; }) || !conn->isOpen())
        return nullptr;
    return conn;
}

bool BrokerFixture::waitFor(const std::function<bool()>& done) { return runUntil(m_loop, done); }

}
