#pragma once
#include "localserver/dealer/Bank.h"
#include "localserver/engine/HoldemRound.h"

#include "platform/time/Loop.h"

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace localserver {

// One table as the game server runs it: who sits where with how many chips, the hands
// dealt one after another while someone is there, the bots on the empty seats, and the
// answers to the players' messages. It reads parsed messages and writes messages through
// `Publish`, with the routing key each goes to (the table id for everybody, the table id
// and a player's token for that player alone); it knows nothing of the broker. Every pause
// is a delay on the loop.
class HostedTable {
public:
    using Publish = std::function<void(const std::string& routingKey, const nlohmann::json& message)>;

    struct Timing {
        double roundDelayMs = 3000;     // from the end of a hand (or the first players) to the next
        double dealCardMs = 250;        // the client's dealing of each hole card
        double streetDelayMs = 2000;    // between a betting round's end and the next cards
        double botDelayMs = 800;        // a bot thinks for half of this up to all of it
        double actionTimeoutMs = 15000; // a person's time to act before checking or folding for him
        double showdownDelayMs = 4000;  // from the winners to the end of the hand
        double idleTimeoutMs = 45000;   // nobody heard from for this long has left
        int botSeats = 4;               // at most this many bots at the table
        int freeSeats = 2;              // bots leave at least this many seats to people
    };

    HostedTable(platform::Loop& loop, Bank& bank, Bank::Table table, Timing timing, Publish publish,
        std::function<double()> random);
    // Every person still seated gets his chips back on his account.
    ~HostedTable();
    HostedTable(const HostedTable&) = delete;
    HostedTable& operator=(const HostedTable&) = delete;

    const Bank::Table& table() const { return m_table; }
    // A client's message for this table; anything unknown, unauthenticated or malformed is
    // dropped.
    void handle(const nlohmann::json& message);
    // Ends the hand in play (what is in the pot goes back to those who put it in) and
    // cashes every person out.
    void close();

    int seatedCount() const;
    bool handInPlay() const { return m_round.has_value(); }

private:
    struct Occupant {
        std::string playerId;
        std::int64_t chips { 0 };
        bool bot { false };
        bool resident { false }; // a bot that keeps its seat here while the table is idle
    };
    struct Visitor {
        std::string authToken;
        double lastHeard { 0 };
    };

    std::string privateKey(const std::string& authToken) const { return m_table.tableId + "." + authToken; }
    void toTable(nlohmann::json message);
    void toPlayer(const std::string& authToken, nlohmann::json message);
    std::optional<int> seatOf(const std::string& playerId) const;
    int freeSeatCount() const;
    int botCount() const;
    void reportStacks();
    bool peoplePresent() const;
    void updateSeatedCount();

    void onPing(const nlohmann::json& m, const std::string& token);
    void onSeatPlayer(const nlohmann::json& m, const Bank::Player& player, const std::string& token);
    void onUnseatPlayer(const std::string& playerId);
    void onGameRoundAction(const nlohmann::json& m, const std::string& playerId);
    void onChat(const nlohmann::json& m, const std::string& playerId);
    void onGift(const nlohmann::json& m, const std::string& playerId);
    void onGiftAll(const nlohmann::json& m, const std::string& playerId);
    void onShowHand(const nlohmann::json& m, const std::string& playerId);
    nlohmann::json announcement() const;

    void seat(int seatNumber, Occupant occupant);
    void unseat(int seatNumber, const std::string& reason);
    void manageBots();
    void sweep();
    void scheduleRound(double delayMs);
    void startRound();
    void step();
    void requestAction();
    bool applyAction(int seatNumber, const std::string& action, std::int64_t amount);
    void onActionTimeout();
    void syncChips();
    void finishHand();
    void completeHand();
    nlohmann::json bettingRoundCompleted() const;

    platform::Loop& m_loop;
    Bank& m_bank;
    Bank::Table m_table;
    Timing m_timing;
    Publish m_publish;
    std::function<double()> m_random;

    std::vector<std::optional<Occupant>> m_seats; // index = seat number; entry 0 unused
    std::map<std::string, Visitor> m_visitors;    // people heard from, seated or watching
    std::optional<HoldemRound> m_round;
    int m_dealer { 0 };
    bool m_finishing { false };
    int m_nextBot { 1 };
    // The last hand's cards, for a winner who shows them before the next hand.
    std::map<int, std::pair<std::string, std::vector<Card>>> m_lastHands;
    bool m_lastHandShown { false };

    platform::Delay m_next;
    platform::Delay m_actionTimer;
    platform::Delay m_sweep;
};

}
