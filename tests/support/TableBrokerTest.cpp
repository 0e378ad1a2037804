/*
 * Gives a test the app and both exchanges on a live broker. The exchanges are declared over a
 * second connection on the app's own loop, so the confirmations arrive only while waitFor turns
 * that loop.
 */
#include "support/TableBrokerTest.h"

#include <unistd.h>

#include <chrono>
#include <thread>

namespace test {

void TableBrokerTest::SetUp()
{
    auto params = BrokerFixture::brokerParams();
    if (!params)
        GTEST_SKIP() << "no broker: PELORAX_TEST_BROKER_* is not set";
    m_params = *params;
    m_dealer = *BrokerFixture::dealerParams();
    app = std::make_unique<TableApp>(m_params);
    auto conn = platform::AmqpConnection::create(m_dealer, app->loop);
    conn->connect();
    auto ch = conn->openChannel();
    int declared = 0;
    for (auto* name : { BrokerFixture::kClientExchange, BrokerFixture::kServerExchange })
        ch->declareExchange(name, "direct", {}, [&] { ++declared; });
    ASSERT_TRUE(waitFor([&] { return declared == 2; }));
    conn->close();
}

void TableBrokerTest::TearDown() { app.reset(); }

bool TableBrokerTest::waitFor(const std::function<bool()>& done, int turns)
{
    // done() is asked once more after the last turn; 5000 turns sleep at least 5 s.
    for (int i = 0; i < turns && !done(); ++i) {
        app->advance(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

std::string TableBrokerTest::ownTableId(const std::string& name)
{
    // The process id separates runs of the same test.
    return name + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(::getpid());
}

}
