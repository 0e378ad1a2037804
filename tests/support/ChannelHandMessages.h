#pragma once
#include <string>
#include <vector>

namespace test {

// Table messages as the game server sends them during a busy hand at a full nine-seat
// table: the announcement of the table, seatings, the new round, hole cards, every
// player's actions over four betting rounds with side pots, the board, the showdown, the
// winners, chat and gifts, and pongs. Amounts come both as texts and as numbers, and the
// collections kept by seat both as arrays and as objects, as the server may send them.
std::vector<std::string> busyHandMessages();

// A recorded stream of n messages: busy hands one after another.
std::vector<std::string> recordedStream(std::size_t n);

}
