/*
 * Turns the text of a table message into a typed event whose data has been checked and normalised
 * in place. Decoding parses the text, checking finds the message name in a constant table and runs
 * that row's checker, and dispatching picks the event class and moves the data into it. The
 * checkers are built from small helpers that edit the JSON through references and throw Bad on a
 * failure. The throw is caught either around one entry, which is then skipped or replaced, or
 * around the whole message, which is then dropped.
 */
#include "core/channel/TableMessages.h"

#include "core/events/ChatEvent.h"
#include "core/events/GiftEvent.h"
#include "core/events/HouseEvent.h"
#include "core/model/ChipAmount.h"
#include "platform/log/Log.h"
#include "platform/net/JsonText.h"

#include <array>
#include <cmath>
#include <string>

namespace pelorax {

namespace {

using json = nlohmann::json;
using Kind = TableMessages::EventClass;

// A message that its listeners could not use; what is wrong with it.
struct Bad {
    std::string what;
};

// Puts the key in front of the complaint, so a missing dealer is logged as "dealer is missing".
[[noreturn]] void bad(std::string_view key, std::string_view what) { throw Bad { std::string(key) + " " + std::string(what) }; }

// ---- Single values: each checks a value and puts it into its one shape -------------------

bool toSeat(json& v)
{
    // Reading every number kind as a double lets one range test serve them all: 3 and 3.0 both end
    // as the integer 3, while 3.5 fails the floor test.
    double n;
    if (v.is_number_unsigned())
        n = static_cast<double>(v.get<std::uint64_t>());
    else if (v.is_number_integer())
        n = static_cast<double>(v.get<std::int64_t>());
    else if (v.is_number_float())
        n = v.get<double>();
    else
        return false;
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(n >= 1 && n <= TableMessages::kSeats) || n != std::floor(n))
        return false;
    v = static_cast<int>(n);
    return true;
}

// A whole number of chips, not negative, as its decimal text.
bool toAmount(json& v)
{
    if (v.is_string()) {
        // The usual case: plain digits without a leading zero are already in shape.
        auto& s = v.get_ref<const std::string&>();
        // At most 18 digits, so the value fits a signed 64-bit integer without being parsed. "0"
        // is plain; "007", an empty text and longer texts go on to chipAmountFromJson.
        bool plain = !s.empty() && s.size() < 19 && (s[0] != '0' || s.size() == 1);
        for (std::size_t i = 0; plain && i < s.size(); ++i)
            plain = s[i] >= '0' && s[i] <= '9';
        if (plain)
            return true;
    } else if (v.is_number_unsigned()) {
        v = std::to_string(v.get<std::uint64_t>());
        return true;
    }
    // Reached by texts that are not plain, by signed integers and floats, and by every other JSON
    // kind.
    auto amount = chipAmountFromJson(v);
    if (!amount || *amount < 0)
        return false;
    v = toDecimalString(*amount);
    return true;
}

// Leaves integers as they are and turns a whole float such as 12.0 into the integer 12. The limit
// of 2147483647 applies to floats only.
bool toWholeNumber(json& v)
{
    // Comes before the integer test because is_number_integer is true for unsigned values too, and
    // a very large one read as a signed 64-bit integer could look negative.
    if (v.is_number_unsigned())
        return true;
    if (v.is_number_integer())
        return v.get<std::int64_t>() >= 0;
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (!(d >= 0 && d <= 2147483647.0) || d != std::floor(d))
            return false;
        v = static_cast<std::int64_t>(d);
        return true;
    }
    return false;
}

bool isText(const json& v) { return v.is_string(); }

bool toFlag(json& v) { return v.is_boolean(); }

// ---- Keys of an object ------------------------------------------------------------------

json* find(json& object, std::string_view key)
{
    // The pointer reaches into the object itself, which is what lets the converters rewrite a
    // value in place.
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Throws when the key is absent, so callers can use the reference without a test. A key that holds
// null passes here and is left to the caller's own check.
json& need(json& object, std::string_view key)
{
    auto* v = find(object, key);
    if (!v)
        bad(key, "is missing");
    return *v;
}

template<typename Convert>
void required(json& object, std::string_view key, Convert convert, std::string_view kind)
{
    if (!convert(need(object, key)))
        bad(key, kind);
}

// A key that may be absent; when present it must be of its kind.
template<typename Convert>
void optional(json& object, std::string_view key, Convert convert, std::string_view kind)
{
    // Null counts as present: a chat message whose playerId is null fails isText and is dropped,
    // while one without the key passes.
    if (auto* v = find(object, key); v && !convert(*v))
        bad(key, kind);
}

void text(json& o, std::string_view key) { required(o, key, isText, "is not a text"); }
void seat(json& o, std::string_view key) { required(o, key, toSeat, "is not a seat number 1 to 9"); }
void amount(json& o, std::string_view key) { required(o, key, toAmount, "is not an amount"); }

json& object(json& o, std::string_view key)
{
    auto& v = need(o, key);
    if (!v.is_object())
        bad(key, "is not an object");
    return v;
}

// A list whose entries that fail `keep` are skipped.
template<typename Keep>
json& list(json& o, std::string_view key, Keep keep)
{
    auto& v = need(o, key);
    if (!v.is_array())
        bad(key, "is not a list");
    auto& entries = v.get_ref<json::array_t&>();
    // Compacts the list in one pass and keeps its order. If entries 1 and 3 of five fail, entry 2
    // moves to 1 and entry 4 to 2, kept ends at 3 and the tail is cut off.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The predicate may also rewrite the entry, as toSeat does, so filtering and converting
        // are one step.
        if (!keep(entries[i]))
            continue;
        if (kept != i)
            entries[kept] = std::move(entries[i]);
        ++kept;
    }
    if (kept != entries.size()) {
        platform::Log::warning("table message: " + std::to_string(entries.size() - kept) + " bad entries of " + std::string(key) + " skipped");
        entries.resize(kept);
    }
    return v;
}

// A collection kept by seat, as an array of 10: entry s for seat s, entry 0 null. A
// missing or bad entry becomes `fill`.
template<typename Convert>
void bySeat(json& o, std::string_view key, Convert convert, const json& fill)
{
    auto& v = need(o, key);
    if (!v.is_array() && !v.is_object())
        bad(key, "is not kept by seat");
    // Built aside and moved in at the end, because the source may be an object while the result
    // has to be an array; the entries are moved out of the source one by one.
    json seats = json::array();
    auto& out = seats.get_ref<json::array_t&>();
    out.reserve(TableMessages::kSeats + 1);
    out.emplace_back(nullptr);
    // Holds the object keys as ready strings. Entry 0 only lets the seat number serve as the
    // index, since the loop starts at 1.
    static const std::array<std::string, 10> names { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9" };
    for (int s = 1; s <= TableMessages::kSeats; ++s) {
        json* entry = nullptr;
        if (v.is_array()) {
            // An array that is too short is no error: seats past its end have no entry and get the
            // fill.
            if (static_cast<std::size_t>(s) < v.size())
                entry = &v[static_cast<std::size_t>(s)];
        } else {
            entry = find(v, names[static_cast<std::size_t>(s)]);
        }
        if (entry && convert(*entry))
            out.emplace_back(std::move(*entry));
        else
            out.push_back(fill);
    }
    v = std::move(seats);
}

// A list of at least `least` cards, every one of them a card.
void cards(json& o, std::string_view key, std::size_t least)
{
    // Unlike list, this skips nothing: one entry that is not a card throws. In a dealt hand that
    // drops the message; in showHands, where entry catches it, only that seat's hand becomes null.
    auto& v = need(o, key);
    if (!v.is_array())
        bad(key, "is not a list");
    if (v.size() < least)
        bad(key, "holds too few cards");
    for (auto& card : v)
        if (!TableMessages::isCard(card))
            bad(key, "holds something that is not a card");
}

// ---- The received messages ------------------------------------------------------------

void noKeys(json&) { }

void pong(json& m)
{
    // A pong without a number never completes a joining; it still counts as an answer.
    if (auto* seq = find(m, "seqNum"); seq && !seq->is_number())
        m.erase("seqNum");
}

void chat(json& m)
{
    text(m, "message");
    optional(m, "playerId", isText, "is not a text");
}

void gift(json& m)
{
    text(m, "playerId");
    text(m, "recipientPlayerId");
    required(m, "giftId", toWholeNumber, "is not a gift id");
}

void giftAll(json& m)
{
    text(m, "playerId");
    // Recipients that are not texts are left out, so the list handed on can be shorter than the
    // one sent, or empty.
    list(m, "recipientPlayerIds", isText);
    required(m, "giftId", toWholeNumber, "is not a gift id");
}

void seated(json& m)
{
    text(m, "playerId");
    seat(m, "seatNumber");
    amount(m, "chips");
}

void notSeated(json& m) { text(m, "errorMessage"); }

void unseated(json& m)
{
    text(m, "playerId");
    seat(m, "seatNumber");
    optional(m, "reason", isText, "is not a text");
}

// Checks one entry of a list by running a message checker on it; false when it fails.
template<typename Check>
bool entry(json& e, Check check)
{
    if (!e.is_object())
        return false;
    // Turns a thrown Bad into a plain false. The entry may be partly rewritten by then, but list
    // and bySeat both discard an entry that fails.
    try {
        check(e);
        return true;
    } catch (const Bad&) {
        return false;
    }
}

void newGameRound(json& m)
{
    // Indexed by seat number, entry 0 unused. It is read only after an entry has passed its
    // checks, when toSeat has made the seat an integer from 1 to 9, so the index stays in bounds.
    std::array<bool, TableMessages::kSeats + 1> taken {};
    list(m, "players", [&](json& p) {
        bool ok = entry(p, [](json& e) {
            seat(e, "seat");
            text(e, "id");
            amount(e, "chips");
        });
        // A seat named twice would be dealt twice: only its first entry counts.
        if (!ok || taken[p["seat"].get<std::size_t>()])
            return false;
        // Marks the seat and keeps the entry in one step. With players at seats 3, 5 and 3, the
        // first two are kept and the third is skipped.
        return taken[p["seat"].get<std::size_t>()] = true;
    });
    seat(m, "dealer");
    auto& blinds = object(m, "blinds");
    amount(blinds, "small");
    amount(blinds, "big");
}

void winners(json& m)
{
    // Failures stay at their own level: a bad seat among a pot's winners is removed alone, while a
    // bad value removes the whole pot.
    list(m, "pots", [](json& pot) {
        return entry(pot, [](json& e) {
            amount(e, "value");
            list(e, "winners", toSeat);
            optional(e, "winningText", isText, "is not a text");
        });
    });
}

void bettingRoundCompleted(json& m)
{
    // The key may be absent, but once present it must hold a list, or list throws and the message
    // is dropped.
    if (find(m, "splitPots")) {
        list(m, "splitPots", [](json& pot) {
            return entry(pot, [](json& e) {
                amount(e, "total");
                list(e, "playersInPot", [](json& p) {
                    // The seat of a player is an object here, so the number is read from
                    // seat.number and not from seat itself.
                    return entry(p, [](json& player) { seat(object(player, "seat"), "number"); });
                });
            });
        });
    }
    amount(m, "potValue");
}

// The counts given to cards in these three checkers are least counts, not exact ones: a turn
// message passes with one card or with several.
void handDealt(json& m) { cards(object(m, "hand"), "cards", 2); }
void flop(json& m) { cards(object(m, "cardCollection"), "cards", 3); }
void turnOrRiver(json& m) { cards(object(m, "cardCollection"), "cards", 1); }

void actionRequired(json& m)
{
    seat(m, "seatNumber");
    if (find(m, "actions"))
        list(m, "actions", isText);
    optional(m, "raiseMin", toAmount, "is not an amount");
    optional(m, "raiseMax", toAmount, "is not an amount");
}

void actionCompleted(json& m)
{
    seat(m, "seatNumber");
    text(m, "action");
    // Actions that move chips carry the amounts the chip layer and the log show.
    auto& action = m["action"].get_ref<const std::string&>();
    // The comparison is exact, case included. Any other word goes to the second branch, where the
    // amounts may be absent but must still read as amounts when present.
    if (action == "CALL" || action == "RAISE" || action == "RERAISE" || action == "ALLIN") {
        amount(m, "bet");
        amount(m, "betTotal");
    } else {
        optional(m, "bet", toAmount, "is not an amount");
        optional(m, "betTotal", toAmount, "is not an amount");
    }
}

void showHands(json& m)
{
    bySeat(m, "hands", [](json& hand) {
        return entry(hand, [](json& e) { cards(e, "cards", 2); });
    }, nullptr);
}

void announce(json& m)
{
    auto& table = object(m, "gameTable");
    bySeat(table, "players", isText, "");
    bySeat(table, "chips", toAmount, nullptr);
    // No reservation, or one seat; 0 reserves none.
    if (auto* r = find(table, "reservedseats"); r && !(r->is_number() && r->get<double>() == 0) && !toSeat(*r))
        bad("reservedseats", "is not a seat number");
    optional(table, "reservedtime", toWholeNumber, "is not a time");
    auto* round = find(table, "gameRound");
    // A table without a round is complete at this point. Once the key is there, pot, playerBets,
    // playerActive, inGamePlayers and communityCards are all required, and a missing one drops the
    // whole announcement.
    if (!round)
        return;
    if (!round->is_object())
        bad("gameRound", "is not an object");
    amount(*round, "pot");
    // By position: entry i is the bet of seat i + 1.
    auto& bets = need(*round, "playerBets");
    if (!bets.is_array())
        bad("playerBets", "is not a list");
    // Cuts a longer list to nine entries and pads a shorter one with nulls before the entries are
    // converted, so the index always covers the nine seats.
    bets.get_ref<json::array_t&>().resize(TableMessages::kSeats);
    for (auto& bet : bets)
        if (!toAmount(bet))
            bet = nullptr;
    bySeat(*round, "playerActive", toFlag, false);
    // The seating of the hand in play: the player id of each seat, empty where nobody plays.
    bySeat(*round, "inGamePlayers", isText, "");
    // The board is dealt in order: it ends at the first entry that is not a card.
    auto& board = need(*round, "communityCards");
    if (!board.is_array())
        bad("communityCards", "is not a list");
    std::size_t n = 0;
    // Stops at five cards or at the first bad one: "10H", "aS", "x", "2C" keeps two entries, and
    // the good card after the gap goes with the rest.
    while (n < board.size() && n < 5 && TableMessages::isCardId(board[n]))
        ++n;
    board.get_ref<json::array_t&>().resize(n);
}

void destroyed(json& m)
{
    // The table is gone whatever else the message says: a missing reason is an empty one.
    if (auto* r = find(m, "reason"); !r || !r->is_string())
        m["reason"] = "";
}

// One row of the table below. The check edits the message in place and throws Bad to refuse it.
// The texts are views, which works because constexpr rows can refer only to static storage. A
// further row needs the array's size raised, or it will not compile.
struct Message {
    std::string_view eventName;
    Kind eventClass;
    std::string_view type;
    void (*check)(json&);
    bool endsVisit;
};

// The received-messages table: message name, the event it becomes, its checks.
constexpr std::array<Message, 21> kMessages { {
    { "Pong", Kind::House, HouseEvent::PONG, pong, false },
    { "ChatMessage", Kind::Chat, ChatEvent::CHAT, chat, false },
    { "GiftMessage", Kind::Gift, GiftEvent::GIFT_RECEIVED, gift, false },
    { "GiftAllSent", Kind::Gift, GiftEvent::GIFTALL_RECEIVED, giftAll, false },
    { "PlayerSeated", Kind::House, HouseEvent::TABLE_SITDOWN, seated, false },
    { "PlayerCouldNotBeSeated", Kind::House, HouseEvent::TABLE_UNABLETOSIT, notSeated, false },
    { "PlayerUnseated", Kind::House, HouseEvent::TABLE_STANDUP, unseated, false },
    { "NewGameRound", Kind::House, HouseEvent::GAMEROUND_NEW, newGameRound, false },
    { "GameRoundCompleted", Kind::House, HouseEvent::GAMEROUND_COMPLETED, noKeys, false },
    { "GameRoundWinners", Kind::House, HouseEvent::GAMEROUND_WINNERS, winners, false },
    { "NewBettingRound", Kind::House, HouseEvent::BETTINGROUND_NEW, noKeys, false },
    { "BettingRoundCompleted", Kind::House, HouseEvent::BETTINGROUND_COMPLETED, bettingRoundCompleted, false },
    { "PrivateHandDealt", Kind::House, HouseEvent::GAMEROUND_HAND_DEALT, handDealt, false },
    { "CommunityFlopDealt", Kind::House, HouseEvent::GAMEROUND_FLOP_DEALT, flop, false },
    { "CommunityTurnDealt", Kind::House, HouseEvent::GAMEROUND_TURN_DEALT, turnOrRiver, false },
    { "CommunityRiverDealt", Kind::House, HouseEvent::GAMEROUND_RIVER_DEALT, turnOrRiver, false },
    { "GameActionRequired", Kind::House, HouseEvent::PLAYER_WAITING, actionRequired, false },
    { "GameRoundActionCompleted", Kind::House, HouseEvent::PLAYER_ACTION, actionCompleted, false },
    { "GameRoundShowHands", Kind::House, HouseEvent::GAMEROUND_HAND_SHOWN, showHands, false },
    { "GameTableAnnounce", Kind::House, HouseEvent::TABLE_RECEIVED, announce, false },
    { "TableDestroyed", Kind::House, HouseEvent::TABLE_DESTROYED, destroyed, true },
} };

// Returns a pointer into the constant table, so it stays valid for the whole run; null stands for
// an unknown name.
const Message* lookUp(std::string_view name)
{
    for (auto& m : kMessages)
        if (m.eventName == name)
            return &m;
    return nullptr;
}

// A missing key or a value that is not a text gives false and does not throw, so isCard can be
// used as a plain test.
bool oneOf(const json& v, std::string_view key, std::initializer_list<std::string_view> names)
{
    auto it = v.find(key);
    if (it == v.end() || !it->is_string())
        return false;
    auto& s = it->get_ref<const std::string&>();
    for (auto n : names)
        if (s == n)
            return true;
    return false;
}

}

bool TableMessages::isCard(const json& card)
{
    return card.is_object()
        && oneOf(card, "value", { "ACE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE", "TEN", "JACK", "QUEEN", "KING" })
        && oneOf(card, "suit", { "SPADE", "HEART", "DIAMOND", "CLUB" });
}

bool TableMessages::isCardId(const json& id)
{
    if (!id.is_string())
        return false;
    std::string_view s = id.get_ref<const std::string&>();
    // Guarantees that back() has a byte to read and that the rank split off below is not empty.
    if (s.size() < 2)
        return false;
    // The last byte is the suit and all before it the rank: "10S" splits into "10" and 'S'. Case
    // counts, so "aH" passes and "AH" does not.
    auto rank = s.substr(0, s.size() - 1);
    auto suit = s.back();
    if (suit != 'S' && suit != 'H' && suit != 'D' && suit != 'C')
        return false;
    if (rank == "a" || rank == "J" || rank == "Q" || rank == "K" || rank == "10")
        return true;
    return rank.size() == 1 && rank[0] >= '2' && rank[0] <= '9';
}

std::optional<TableMessages::Received> TableMessages::decode(std::string_view text)
{
    platform::JsonText::Fault fault;
    auto message = platform::JsonText::parse(text, &fault);
    // The parser reports bad JSON through a discarded value. The log line gives the fault and the
    // size, not the text itself.
    if (message.is_discarded()) {
        platform::Log::warning("table message dropped: " + std::string(platform::JsonText::describe(fault)) + " ("
            + std::to_string(text.size()) + " bytes)");
        return std::nullopt;
    }
    return check(std::move(message));
}

std::optional<TableMessages::Received> TableMessages::check(json message)
{
    if (!message.is_object()) {
        platform::Log::warning("table message dropped: not an object");
        return std::nullopt;
    }
    auto name = message.find("eventName");
    if (name == message.end() || !name->is_string())
        return std::nullopt;
    const Message* known = lookUp(name->get_ref<const std::string&>());
    if (!known)
        return std::nullopt;
    // The checker edits the message this function took by value, so one that fails half way is
    // discarded here with its partial changes.
    try {
        known->check(message);
    } catch (const Bad& fault) {
        platform::Log::warning("table message " + std::string(known->eventName) + " dropped: " + fault.what);
        return std::nullopt;
    }
    // The type is a view into the constant table, not into the message, so moving the message
    // leaves it intact.
    return Received { known->eventClass, known->type, std::move(message), known->endsVisit };
}

// Moves the data out, so a Received can be dispatched only once; its type and endsVisit can still
// be read afterwards.
void TableMessages::dispatch(platform::EventDispatcher& hub, Received& received)
{
    switch (received.eventClass) {
    case EventClass::House:
        hub.dispatchEvent(HouseEvent(received.type, std::move(received.data)));
        break;
    case EventClass::Chat:
        hub.dispatchEvent(ChatEvent(received.type, std::move(received.data)));
        break;
    case EventClass::Gift:
        hub.dispatchEvent(GiftEvent(received.type, std::move(received.data)));
        break;
    }
}

}
