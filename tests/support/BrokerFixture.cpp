#include "support/BrokerFixture.h"

#include "support/NetLoopWait.h"

#include <cstdlib>

namespace test {

std::optional<platform::AmqpConnection::Params> BrokerFixture::brokerParams()
{
    auto get = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        if (!v || !*v)
            return std::nullopt;
        return std::string(v);
    };
    auto port = get("PELORAX_TEST_BROKER_PORT");
    auto vhost = get("PELORAX_TEST_BROKER_VHOST");
    auto user = get("PELORAX_TEST_BROKER_USER");
    auto pass = get("PELORAX_TEST_BROKER_PASS");
    if (!port || !vhost || !user || !pass)
        return std::nullopt;
    return platform::AmqpConnection::Params { "127.0.0.1", std::atoi(port->c_str()), *vhost, *user, *pass };
}

void BrokerFixture::SetUp()
{
    auto params = brokerParams();
    if (!params)
        GTEST_SKIP() << "no broker: PELORAX_TEST_BROKER_* is not set";
    m_params = *params;

    auto conn = openConnection();
    ASSERT_TRUE(conn) << "the broker did not open a connection";
    auto ch = conn->openChannel();
    int declared = 0;
    for (auto* name : { kClientExchange, kServerExchange })
        ch->declareExchange(name, "direct", {}, [&] { ++declared; });
    ASSERT_TRUE(waitFor([&] { return declared == 2 || ch->isClosed(); }));
    ASSERT_EQ(declared, 2);
    conn->close();
}

std::shared_ptr<platform::AmqpConnection> BrokerFixture::openConnection(platform::AmqpConnection::Params p)
{
    auto conn = platform::AmqpConnection::create(std::move(p), m_loop);
    conn->connect();
    if (!waitFor([&] { return conn->isOpen() || conn->state() == platform::AmqpConnection::State::Closed; }) || !conn->isOpen())
        return nullptr;
    return conn;
}

bool BrokerFixture::waitFor(const std::function<bool()>& done) { return runUntil(m_loop, done); }

}
