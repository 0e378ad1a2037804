#pragma once
#include "platform/net/AmqpConnection.h"
#include "support/ManualLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace test {

// Table channel tests against the private RabbitMQ of scripts/test, on the manual clock:
// the test moves time itself (the keep-alive's seconds pass at once), and waits only for
// the broker's answers. Set-up declares the two exchanges the game server owns; without
// PELORAX_TEST_BROKER_* the test is skipped.
class ChannelBrokerLoop : public ::testing::Test {
protected:
    void SetUp() override;

    // Turns the loop without moving the clock until done() holds, waiting on the
    // broker (bounded). Says whether done() held.
    bool waitFor(const std::function<bool()>& done);

    ManualLoop m_time;
    // The client's account (the players') and the game server's.
    platform::AmqpConnection::Params m_params;
    platform::AmqpConnection::Params m_dealer;
};

}
