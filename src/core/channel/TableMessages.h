#pragma once
#include "platform/events/EventDispatcher.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace pelorax {

// The messages the game server sends to a table, and the event each one becomes.
//
// A message is checked where it becomes its event, so that the table's parts receive only
// data they can use as it is: every key its listeners read is present and of its kind
// (a seat number 1 to 9, a card with a known value and suit, a list that is a list, an
// amount that reads as a whole number of chips). A message that fails is logged and
// dropped; a bad entry of a list is skipped. What passes is also put into one shape:
// - amounts become decimal texts ("1500"), whether they came as texts or numbers;
// - seat numbers become integers;
// - a collection kept by seat (an array indexed by seat number, or an object keyed "1"
//   to "9") becomes an array of 10 entries, entry 0 unused (null), entry s for seat s;
//   a missing or bad entry is null (an empty text for `players`, false for flags);
// - `gameRound.playerBets` becomes an array of 9 amounts or nulls, entry i for seat i + 1;
// - `gameRound.communityCards` keeps its card ids up to the first one that is not a card.
// A message whose `eventName` is missing or unknown is ignored: nothing fires.
class TableMessages {
public:
    static constexpr int kSeats = 9;

    enum class EventClass { House, Chat, Gift };
    struct Received {
        EventClass eventClass;
        // The event's type text.
        std::string_view type;
        // The whole message, checked.
        nlohmann::json data;
        // "TableDestroyed": the link ends the visit once the event has been handled.
        bool endsVisit { false };
    };

    // Parses a delivery's text and checks it. Nothing for a text that is not JSON (logged),
    // for a message no listener knows, and for one that fails its checks (logged).
    static std::optional<Received> decode(std::string_view text);
    // Checks a parsed message, as decode does after parsing.
    static std::optional<Received> check(nlohmann::json message);
    // Fires the message's event on the hub with the message as its data.
    static void dispatch(platform::EventDispatcher& hub, Received& received);

    // A card as the wire gives it: {value: "ACE" ... "KING", suit: "SPADE" ...}.
    static bool isCard(const nlohmann::json& card);
    // A card id of the table announcement's board: "a", "2" to "10", "J", "Q", "K"
    // followed by "S", "H", "D" or "C".
    static bool isCardId(const nlohmann::json& id);
};

}
