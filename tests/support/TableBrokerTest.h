#pragma once
#include "support/BrokerFixture.h"
#include "support/TableApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace test {

// A table-screen test whose table link goes to the private RabbitMQ (skipped without
// one): set-up builds the TableApp on the broker and declares the two exchanges the game
// server owns; the test plays the server's side with DealerTable.
class TableBrokerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Turns the loop without moving the clock until done() holds, waiting on the broker.
    bool waitFor(const std::function<bool()>& done, int turns = 5000);
    // A table id of this test's own, so that tests side by side on one broker do not hear
    // each other.
    static std::string ownTableId(const std::string& name);

    // The client's account (the players') and the game server's, which DealerTable takes.
    platform::AmqpConnection::Params m_params;
    platform::AmqpConnection::Params m_dealer;
    std::unique_ptr<TableApp> app;
};

}
