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
// seats with bots. Everything runs on the loop given. Its broker link sends heartbeats, so
// an idle dealer keeps it; a link that is lost all the same is made again while the tables
// carry on (what they publish meanwhile is lost).
class Dealer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 5672;
        std::string vhost, user, password;
        // Pauses of the table, in milliseconds: before a new round starts, a bot's
        // thinking time (half of it up to all of it), the time a person has to act before
        // the dealer checks or folds for him, and the pause after the winners.
        double roundDelayMs = 3000;
        double botDelayMs = 800;
        double actionTimeoutMs = 20000;
        double showdownDelayMs = 4000;
        // The client's dealing of each hole card, the pause after new board cards, and how
        // long a person may stay silent (the client pings every 15 s) before he has left.
        double dealCardMs = 250;
        double streetDelayMs = 2000;
        double idleTimeoutMs = 45000;
        // How often the Bank's table list is read again for tables made since.
        double tableScanMs = 2000;
        // After a lost broker link, the wait before connecting again; it doubles with each
        // attempt that fails, up to 16 times, and starts over once the dealer listens again.
        double reconnectDelayMs = 1000;
        // Bots fill a table up to this many seats, always leaving `freeSeats` to people.
        int botSeats = 4;
        int freeSeats = 2;
        // Draws in [0, 1) for the shuffle and the bots; empty takes the platform's Random.
        std::function<double()> random;
    };

    Dealer(platform::Loop& loop, Bank& bank, Options options);
    // As stop().
    ~Dealer();
    Dealer(const Dealer&) = delete;
    Dealer& operator=(const Dealer&) = delete;

    // Connects, declares the two exchanges the game server owns, and listens.
    void start();
    // Ends every hand in play (the pots go back to those who put them in), cashes every
    // seated person out and closes the connection.
    void stop();

    // True while the exchanges are declared and the dealer's queue consumes.
    bool ready() const;
    // Called each time the dealer listens (again), and each time its broker link ends, with
    // the reason; the dealer then connects again by itself.
    std::function<void()> onReady;
    std::function<void(const std::string& reason)> onClosed;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}
