#pragma once
#include "platform/net/AmqpConnection.h"
#include "platform/time/Clock.h"
#include "platform/time/Loop.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace test {

// Tests against the private RabbitMQ that scripts/test starts. The broker comes from
// PELORAX_TEST_BROKER_PORT/_VHOST/_USER/_PASS; without them the test is skipped. Set-up
// declares the two direct exchanges the game server owns, as it would, and the test's
// own connections use the game server's account.
class BrokerFixture : public ::testing::Test {
public:
    static constexpr const char* kClientExchange = "poker.gametable.client";
    static constexpr const char* kServerExchange = "poker.gametable.server";

    // The broker's address and the players' account (_USER, _PASS), if it is set: the
    // account of the client, which reads from the client exchange through queues the
    // broker names and publishes to the server exchange only.
    static std::optional<platform::AmqpConnection::Params> brokerParams();
    // The same broker with the game server's account (_DEALER_USER, _DEALER_PASS; the
    // players' account when they are not set), which owns the exchanges.
    static std::optional<platform::AmqpConnection::Params> dealerParams();

protected:
    void SetUp() override;

    // A connection on the test's loop, started; null when it failed to open.
    std::shared_ptr<platform::AmqpConnection> openConnection(platform::AmqpConnection::Params p);
    std::shared_ptr<platform::AmqpConnection> openConnection() { return openConnection(m_params); }
    // Turns the loop until done() holds (bounded, waiting on the broker).
    bool waitFor(const std::function<bool()>& done);

    platform::SystemClock m_clock;
    platform::Loop m_loop { m_clock };
    // The game server's account.
    platform::AmqpConnection::Params m_params;
};

}
