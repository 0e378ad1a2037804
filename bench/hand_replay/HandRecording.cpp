/*
 * Writes out one scripted hand as JSON texts with arrival times. The helpers card and pot build
 * the nested parts, and Recorder turns the pause before each message into a time from the start.
 * The bets, pots and payments are literals that have to agree with each other, since nothing here
 * computes them. The replay takes its third message as the start of the hand and its snapshots at
 * fixed times, so an added message or a changed pause shifts both.
 */
#include "HandRecording.h"

#include <nlohmann/json.hpp>

namespace bench {

using nlohmann::json;

namespace {

json card(const char* value, const char* suit) { return { { "value", value }, { "suit", suit } }; }

// For "2000" and seats 4 and 8 this gives a total of "2000" and two players, each a seat object
// with its number. Starting from json::array() keeps an empty seat list an array instead of null.
json pot(const std::string& total, std::initializer_list<int> seats)
{
    json players = json::array();
    for (int s : seats)
        players.push_back({ { "seat", { { "number", s } } } });
    return { { "total", total }, { "playersInPot", players } };
}

struct Recorder {
    std::vector<RecordedMessage> messages;
    double now { 0 };
    void at(double ms, json m)
    {
        // ms is the pause since the previous message, not a time: pauses of 0, 200 and 1000 are
        // stored as 0, 200 and 1200.
        now += ms;
        messages.push_back({ now, m.dump() });
    }
    // bet is what the action adds and total is the seat's sum in this betting round: seat 4,
    // already at 300, calls 500 to reach 800.
    void act(double ms, int seat, const char* action, const char* bet = "0", const char* total = "0")
    {
        at(ms, { { "eventName", "GameRoundActionCompleted" }, { "seatNumber", seat }, { "action", action }, { "bet", bet }, { "betTotal", total } });
    }
};

}

std::vector<RecordedMessage> nineSeatHandWithSidePots()
{
    Recorder r;
    const char* stacks[] = { "", "5000", "5000", "300", "5000", "4000", "2000", "800", "5000", "5000" };
    // Seats count from 1, so index 0 of each list holds a null to keep index and seat number
    // equal.
    json ids = json::array({ nullptr }), chips = json::array({ nullptr });
    for (int s = 1; s <= 9; ++s) {
        // Seat 5 is the local player; the replay registers the same id, "me".
        ids.push_back(s == 5 ? "me" : "p" + std::to_string(s));
        chips.push_back(stacks[s]);
    }
    r.at(0, { { "eventName", "GameTableAnnounce" }, { "gameTable", { { "players", ids }, { "chips", chips } } } });
    r.at(200, { { "eventName", "PlayerSeated" }, { "seatNumber", 5 }, { "playerId", "me" }, { "chips", "4000" } });

    json players = json::array();
    for (int s = 1; s <= 9; ++s)
        players.push_back({ { "seat", s }, { "id", s == 5 ? "me" : "p" + std::to_string(s) }, { "chips", stacks[s] } });
    r.at(1000, { { "eventName", "NewGameRound" }, { "players", players }, { "dealer", 9 }, { "blinds", { { "small", "10" }, { "big", "20" } } } });
    r.at(50, { { "eventName", "PrivateHandDealt" }, { "seatNumber", 5 }, { "hand", { { "cards", { card("ACE", "SPADE"), card("KING", "SPADE") } } } } });
    r.at(50, { { "eventName", "NewBettingRound" } });

    // Before the flop: a short all-in, calls, another all-in, folds.
    r.act(4600, 3, "ALLIN", "300", "300");
    r.act(700, 4, "CALL", "300", "300");
    r.act(700, 5, "CALL", "300", "300");
    r.act(700, 6, "FOLD");
    r.act(700, 7, "ALLIN", "800", "800");
    r.act(700, 8, "CALL", "800", "800");
    r.act(700, 9, "FOLD");
    // The blinds are already in: 800 - 10 = 790 here and 800 - 20 = 780 for seat 2.
    r.act(700, 1, "CALL", "790", "800");
    r.act(700, 2, "CALL", "780", "800");
    r.act(700, 4, "CALL", "500", "800");
    r.act(700, 5, "CALL", "500", "800");
    // Seat 3 is in for 300, so the main pot is 7 x 300 = 2100. The other six add 500 each, 3000.
    r.at(700, { { "eventName", "BettingRoundCompleted" }, { "splitPots", json::array({ pot("3000", { 1, 2, 4, 5, 7, 8 }) }) }, { "potValue", "2100" } });

    r.at(600, { { "eventName", "NewBettingRound" } });
    r.at(50, { { "eventName", "CommunityFlopDealt" }, { "cardCollection", { { "cards", { card("KING", "HEART"), card("TEN", "SPADE"), card("FOUR", "DIAMOND") } } } } });
    r.act(2000, 1, "CHECK");
    r.act(700, 2, "CHECK");
    r.act(700, 4, "RAISE", "1000", "1000");
    r.act(700, 5, "CALL", "1000", "1000");
    r.act(700, 8, "ALLIN", "4200", "4200");
    r.act(700, 1, "FOLD");
    r.act(700, 2, "FOLD");
    r.act(700, 4, "CALL", "3200", "4200");
    r.act(700, 5, "ALLIN", "2200", "3200");
    // Seat 5 has only 3200 left, so three seats make 3 x 3200 = 9600, and the remaining 1000 each
    // from seats 4 and 8 make 2000.
    r.at(700, { { "eventName", "BettingRoundCompleted" },
                  { "splitPots", json::array({ pot("3000", { 1, 2, 4, 5, 7, 8 }), pot("9600", { 4, 5, 8 }), pot("2000", { 4, 8 }) }) },
                  { "potValue", "2100" } });

    // Seats 4, 5 and 8 have now bet their whole stacks, so the last two rounds carry no actions.
    r.at(600, { { "eventName", "NewBettingRound" } });
    r.at(50, { { "eventName", "CommunityTurnDealt" }, { "cardCollection", { { "cards", { card("SEVEN", "CLUB") } } } } });
    r.at(1500, { { "eventName", "BettingRoundCompleted" }, { "potValue", "2100" } });
    r.at(600, { { "eventName", "NewBettingRound" } });
    r.at(50, { { "eventName", "CommunityRiverDealt" }, { "cardCollection", { { "cards", { card("TWO", "HEART") } } } } });
    r.at(1500, { { "eventName", "BettingRoundCompleted" }, { "potValue", "2100" } });

    json hands = json::object();
    hands["3"] = { { "cards", { card("QUEEN", "CLUB"), card("QUEEN", "DIAMOND") } } };
    hands["4"] = { { "cards", { card("TEN", "HEART"), card("TEN", "CLUB") } } };
    hands["5"] = { { "cards", { card("ACE", "SPADE"), card("KING", "SPADE") } } };
    hands["7"] = { { "cards", { card("NINE", "SPADE"), card("EIGHT", "SPADE") } } };
    hands["8"] = { { "cards", { card("KING", "CLUB"), card("KING", "DIAMOND") } } };
    r.at(600, { { "eventName", "GameRoundShowHands" }, { "hands", hands } });
    // The four values add up to 16700, the sum of all bets: 5100 before the flop and 11600 after
    // it. The 9600 pot names two winners.
    json pots = json::array({ json { { "value", "3000" }, { "winners", { 8 } } }, json { { "value", "9600" }, { "winners", { 4, 8 } } },
        json { { "value", "2000" }, { "winners", { 8 } } }, json { { "value", "2100" }, { "winners", { 3 } } } });
    r.at(1500, { { "eventName", "GameRoundWinners" }, { "pots", pots } });
    r.at(6000, { { "eventName", "GameRoundCompleted" } });
    r.at(1000, { { "eventName", "NewBettingRound" } }); // a quiet second after the hand
    return r.messages;
}

}
