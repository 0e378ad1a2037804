#pragma once
#include "localserver/dealer/Bank.h"
#include "platform/time/Loop.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace localserver {

// The game server's side of the broker: connects to RabbitMQ, declares the two exchanges
// the game server owns, answers table discovery and pings, seats players (buy-ins through
// the Bank), and deals no-limit hold'em cash hands at every table in use, filling empty
// seats with bots. Everything runs on the loop given.
class Dealer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 5672;
        std::string vhost, user, password;
        // Pauses of the table, in milliseconds: before a new round starts, a bot's
        // thinking time, the time a player has to act, and the pause after a showdown.
        double roundDelayMs = 3000;
        double botDelayMs = 800;
        double actionTimeoutMs = 20000;
        double showdownDelayMs = 4000;
        // Bots fill a table up to this many seats in all, leaving the rest to people.
        int botSeats = 4;
        // Draws in [0, 1) for the shuffle and the bots; empty takes the platform's Random.
        std::function<double()> random;
    };

    Dealer(platform::Loop& loop, Bank& bank, Options options);
    ~Dealer();
    Dealer(const Dealer&) = delete;
    Dealer& operator=(const Dealer&) = delete;

    // Connects, declares the two exchanges the game server owns, and listens.
    void start();
    // Cashes every seated player out and closes the connection.
    void stop();

    // True once the exchanges are declared and the dealer's queue consumes.
    bool ready() const;
    // Called once the dealer listens, and when the connection to the broker ends.
    std::function<void()> onReady;
    std::function<void(const std::string& reason)> onClosed;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}
