/*
 * Prepares the broker's exchanges for table channel tests and waits for its answers while the
 * manual clock stands still.
 */
#include "support/ChannelBrokerLoop.h"

#include "support/BrokerFixture.h"

#include <chrono>
#include <thread>

namespace test {

void ChannelBrokerLoop::SetUp()
{
    auto params = BrokerFixture::brokerParams();
    if (!params)
        GTEST_SKIP() << "no broker: PELORAX_TEST_BROKER_* is not set";
    m_params = *params;
    // Safe to dereference: dealerParams() starts from brokerParams(), which has just returned a
    // value.
    m_dealer = *BrokerFixture::dealerParams();

    auto conn = platform::AmqpConnection::create(m_dealer, m_time.loop);
    conn->connect();
    auto ch = conn->openChannel();
    int declared = 0;
    for (auto* name : { BrokerFixture::kClientExchange, BrokerFixture::kServerExchange })
        ch->declareExchange(name, "direct", {}, [&] { ++declared; });
    ASSERT_TRUE(waitFor([&] { return declared == 2 || ch->isClosed(); }));
    ASSERT_EQ(declared, 2);
    conn->close();
}

bool ChannelBrokerLoop::waitFor(const std::function<bool()>& done)
{
    // Real time passes in 1 ms sleeps, about 5 s in all, while advance(0) handles what arrived
    // without firing later timers.
    for (int i = 0; i < 5000; ++i) {
        if (done())
            return true;
        m_time.advance(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}
