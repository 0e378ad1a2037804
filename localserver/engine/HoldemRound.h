#pragma once
#include "localserver/engine/Card.h"
#include "localserver/engine/Deck.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace localserver {

// One hand of no-limit Texas Hold'em, as pure logic: the blinds are posted and the hole
// cards dealt when it is made; then the caller asks whose turn it is, what that player may
// do, passes the player's decision in, ends each betting round, deals the streets, and
// finally settles the pots. Nothing here waits or talks to anyone.
//
// Amounts are whole chips. A raise's amount is what the player adds to the pot with that
// action (so the maximum is the player's whole stack).
class HoldemRound {
public:
    struct Player {
        int seat { 0 };
        std::string playerId;
        std::int64_t stack { 0 };
    };
    enum class Street { Preflop, Flop, Turn, River };
    struct Allowed {
        std::vector<std::string> actions;
        std::int64_t toCall { 0 };
        std::int64_t raiseMin { 0 };
        std::int64_t raiseMax { 0 };
    };
    struct Done {
        int seat { 0 };
        std::string action;
        std::int64_t bet { 0 };      // added by this action
        std::int64_t betTotal { 0 }; // the seat's bet in this betting round after it
    };
    struct Pot {
        std::int64_t total { 0 };
        std::vector<int> eligible; // seats, in seat order
    };
    struct Award {
        std::int64_t total { 0 };
        std::int64_t perWinner { 0 };
        std::vector<int> winners; // seats; the first also takes the odd chips
        std::string winningText;
    };

    // `players` in seat order, at least two, every stack above 0; `dealerSeat` one of them.
    HoldemRound(std::vector<Player> players, int dealerSeat, std::int64_t smallBlind, std::int64_t bigBlind, Deck deck);

    int dealerSeat() const { return m_players[m_dealer].player.seat; }
    int smallBlindSeat() const { return m_players[m_smallBlind].player.seat; }
    int bigBlindSeat() const { return m_players[m_bigBlind].player.seat; }
    std::vector<Player> players() const;
    std::vector<Card> holeCards(int seat) const;
    const std::vector<Card>& board() const { return m_board; }
    Street street() const { return m_street; }

    // Whose turn it is; nothing when the betting round is over.
    std::optional<int> toAct() const;
    // What the player whose turn it is may do.
    Allowed allowed() const;
    // The decision of `seat`; nothing (and no change) when it is not that seat's turn or
    // the action is not allowed. "RAISE" and "RERAISE" are the same decision.
    std::optional<Done> act(int seat, std::string_view action, std::int64_t amount = 0);
    // A player who leaves folds at once, in turn or not; nothing when he is not in the hand.
    std::optional<Done> fold(int seat);

    // Only one player is left in the hand: he wins without a showdown.
    bool decided() const { return contenders().size() <= 1; }
    bool bettingRoundOver() const { return !toAct(); }
    // Ends the betting round (its bets join the pots); the next street may then be dealt.
    void completeBettingRound();
    bool hasNextStreet() const { return m_street != Street::River; }
    // Deals the flop (three cards), the turn or the river and starts its betting round.
    std::vector<Card> dealNextStreet();

    // The pots from everything put in so far: the main pot first, then the side pots.
    std::vector<Pot> pots() const;
    // Chips put in before the current betting round.
    std::int64_t collected() const { return m_collected; }
    std::int64_t bet(int seat) const;
    bool inHand(int seat) const;
    bool isAllIn(int seat) const;
    // Seats not folded, in seat order.
    std::vector<int> contenders() const;
    // More than one player reaches the end: the hands are shown.
    bool showdown() const { return contenders().size() > 1; }
    // Pays every pot into the winners' stacks; one award per pot, in the order of pots().
    // Call once, when the hand is over.
    std::vector<Award> settle();
    // Gives every player back what he put in: the hand is called off.
    void abandon();

private:
    struct State {
        Player player;
        std::vector<Card> hole;
        std::int64_t bet { 0 };
        std::int64_t committed { 0 };
        bool folded { false };
        bool pending { false };
        bool mayRaise { true };
    };

    int indexOf(int seat) const;
    bool canAct(std::size_t i) const;
    bool othersCanAct(std::size_t i) const;
    bool needsAction(std::size_t i) const;
    void put(std::size_t i, std::int64_t amount);
    void startBetting();
    Done finish(std::size_t i, std::string action, std::int64_t before);

    std::vector<State> m_players;
    std::size_t m_dealer { 0 };
    std::size_t m_smallBlind { 0 };
    std::size_t m_bigBlind { 0 };
    std::int64_t m_bigBlindAmount { 0 };
    Deck m_deck;
    std::vector<Card> m_board;
    Street m_street { Street::Preflop };
    std::int64_t m_currentBet { 0 };
    std::int64_t m_minRaise { 0 };
    bool m_raised { false };
    std::size_t m_lastActor { 0 };
    std::int64_t m_collected { 0 };
    bool m_settled { false };
};

}
