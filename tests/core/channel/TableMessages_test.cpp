/*
 * Sends messages to a table channel as text and checks what comes out on its hub. An accepted
 * message fires an event carrying its data in a fixed shape: amounts as decimal texts, seats as
 * whole numbers, and collections such as players, chips and hands as ten entries indexed by seat.
 * A known message with a bad required field fires nothing and leaves a "dropped" line in the log,
 * while an unknown name leaves neither. The table-driven tests build a new Link for each row, so
 * events of one row cannot be counted for another. The last tests cover the card checks, a whole
 * recorded hand and the reading of raw bytes as UTF-8.
 */
#include "core/channel/TableChannel.h"
#include "core/channel/TableMessages.h"
#include "core/events/ChatEvent.h"
#include "core/events/GiftEvent.h"
#include "core/events/HouseEvent.h"
#include "support/ChannelEventLog.h"
#include "support/ChannelHandMessages.h"
#include "support/ManualLoop.h"

#include <gtest/gtest.h>

using namespace pelorax;
using json = nlohmann::json;

namespace {

// A server link's hub with its table channel (no visit open), hearing every table event.
struct Link {
    test::ManualLoop time;
    platform::EventDispatcher hub;
    TableChannel channel { hub };
    test::ChannelEventLog events { hub };

    // Goes through text so that the channel's own parsing is tested too. dump() throws on strings
    // that are not valid UTF-8, so tests with broken text call onReceiveGameMessage directly.
    void receive(const json& message) { channel.onReceiveGameMessage(message.dump()); }
};

// Builds the object form of a card, with value and suit as upper-case words. The board of a table
// announcement uses short ids such as "10H" instead.
json card(const char* value, const char* suit) { return { { "value", value }, { "suit", suit } }; }

}

TEST(TableMessages, EveryReceivedMessageFiresItsEventWithTheWholeMessage)
{
    struct Case {
        json message;
        std::string_view type;
        const char* eventClass;
    };
    // The JSON library turns a brace list into an object when its entries are all pairs starting
    // with a string, and into an array otherwise. That is why a list holding one player has an
    // extra pair of braces, and why empty lists are spelled json::array(): empty braces would not
    // give an array.
    const std::vector<Case> cases {
        { { { "eventName", "Pong" }, { "seqNum", 3 } }, HouseEvent::PONG, "house" },
        { { { "eventName", "ChatMessage" }, { "playerId", "p2" }, { "message", "hi" } }, ChatEvent::CHAT, "chat" },
        { { { "eventName", "ChatMessage" }, { "message", "from the house" } }, ChatEvent::CHAT, "chat" },
        { { { "eventName", "GiftMessage" }, { "playerId", "p1" }, { "recipientPlayerId", "p2" }, { "giftId", 7 } }, GiftEvent::GIFT_RECEIVED, "gift" },
        { { { "eventName", "GiftAllSent" }, { "playerId", "p1" }, { "recipientPlayerIds", { "p2", "p3" } }, { "giftId", 7 } }, GiftEvent::GIFTALL_RECEIVED, "gift" },
        { { { "eventName", "PlayerSeated" }, { "playerId", "p1" }, { "seatNumber", 4 }, { "chips", "2000" } }, HouseEvent::TABLE_SITDOWN, "house" },
        { { { "eventName", "PlayerCouldNotBeSeated" }, { "errorMessage", "Seat taken" } }, HouseEvent::TABLE_UNABLETOSIT, "house" },
        { { { "eventName", "PlayerUnseated" }, { "playerId", "p1" }, { "seatNumber", 4 }, { "reason", "Player Bust" } }, HouseEvent::TABLE_STANDUP, "house" },
        { { { "eventName", "NewGameRound" }, { "players", { { { "seat", 1 }, { "id", "p1" }, { "chips", "900" } } } }, { "dealer", 1 }, { "blinds", { { "small", "5" }, { "big", "10" } } } }, HouseEvent::GAMEROUND_NEW, "house" },
        { { { "eventName", "GameRoundCompleted" } }, HouseEvent::GAMEROUND_COMPLETED, "house" },
        { { { "eventName", "GameRoundWinners" }, { "pots", { { { "value", "100" }, { "winners", { 3 } }, { "winningText", "pair" } } } } }, HouseEvent::GAMEROUND_WINNERS, "house" },
        { { { "eventName", "NewBettingRound" } }, HouseEvent::BETTINGROUND_NEW, "house" },
        { { { "eventName", "BettingRoundCompleted" }, { "potValue", "300" } }, HouseEvent::BETTINGROUND_COMPLETED, "house" },
        { { { "eventName", "PrivateHandDealt" }, { "hand", { { "cards", { card("ACE", "SPADE"), card("TEN", "CLUB") } } } } }, HouseEvent::GAMEROUND_HAND_DEALT, "house" },
        { { { "eventName", "CommunityFlopDealt" }, { "cardCollection", { { "cards", { card("TWO", "HEART"), card("THREE", "HEART"), card("KING", "DIAMOND") } } } } }, HouseEvent::GAMEROUND_FLOP_DEALT, "house" },
        { { { "eventName", "CommunityTurnDealt" }, { "cardCollection", { { "cards", { card("FOUR", "CLUB") } } } } }, HouseEvent::GAMEROUND_TURN_DEALT, "house" },
        { { { "eventName", "CommunityRiverDealt" }, { "cardCollection", { { "cards", { card("JACK", "SPADE") } } } } }, HouseEvent::GAMEROUND_RIVER_DEALT, "house" },
        { { { "eventName", "GameActionRequired" }, { "seatNumber", 2 }, { "actions", { "FOLD", "CALL" } }, { "raiseMin", "20" }, { "raiseMax", "900" } }, HouseEvent::PLAYER_WAITING, "house" },
        { { { "eventName", "GameRoundActionCompleted" }, { "seatNumber", 2 }, { "action", "CALL" }, { "bet", "10" }, { "betTotal", "10" } }, HouseEvent::PLAYER_ACTION, "house" },
        { { { "eventName", "GameRoundShowHands" }, { "hands", json::array() } }, HouseEvent::GAMEROUND_HAND_SHOWN, "house" },
        { { { "eventName", "GameTableAnnounce" }, { "gameTable", { { "players", json::array() }, { "chips", json::array() } } } }, HouseEvent::TABLE_RECEIVED, "house" },
        { { { "eventName", "TableDestroyed" }, { "reason", "Server restart" } }, HouseEvent::TABLE_DESTROYED, "house" },
    };
    for (auto& c : cases) {
        Link link;
        link.receive(c.message);
        // At least one, not exactly one: TableDestroyed is followed by a disconnected event. The
        // assertion has to stop the test here, because front() on an empty list is undefined.
        ASSERT_GE(link.events.heard().size(), 1u) << c.message.dump();
        auto& first = link.events.heard().front();
        EXPECT_EQ(first.type, c.type) << c.message.dump();
        EXPECT_EQ(first.eventClass, c.eventClass) << c.message.dump();
        EXPECT_EQ(first.data["eventName"], c.message["eventName"]);
        // Keys of the message that are already in shape come through unchanged.
        for (auto& [key, value] : c.message.items()) {
            // Other kinds of value may be reshaped on the way, as when an empty "hands" list
            // arrives with ten entries. The texts in these rows, such as chips "2000", are already
            // in their final form.
            if (value.is_string()) {
                EXPECT_EQ(first.data[key], value) << key;
            }
        }
    }
}

TEST(TableMessages, TableDestroyedFiresItsEventBeforeTheVisitEnds)
{
    Link link;
    // No visit was opened on this Link, yet the disconnected event still follows the message's
    // own.
    link.receive({ { "eventName", "TableDestroyed" }, { "reason", "Server restart" } });
    EXPECT_EQ(link.events.types(), (std::vector<std::string> { "table_destroyed", "houseevent_disconnected" }));
    link.events.clear();
    // Without a reason the table still closes, with an empty one.
    link.receive({ { "eventName", "TableDestroyed" }, { "reason", 42 } });
    ASSERT_EQ(link.events.types(), (std::vector<std::string> { "table_destroyed", "houseevent_disconnected" }));
    // The number 42 is replaced by an empty text instead of causing the message to be refused,
    // unlike a bad seat or amount.
    EXPECT_EQ(link.events.heard()[0].data["reason"], "");
}

TEST(TableMessages, MessagesNoListenerKnowsFireNothingAndAreNotComplainedAbout)
{
    Link link;
    test::ChannelLogCapture log;
    // An unknown name, no name at all, and a name that is not a text. All three are ignored in
    // silence, which sets them apart from the malformed messages of a known name in the next test.
    for (auto& m : { json { { "eventName", "SomethingNew" }, { "x", 1 } }, json { { "seqNum", 1 } }, json { { "eventName", 5 } } })
        link.receive(m);
    EXPECT_TRUE(link.events.heard().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST(TableMessages, MalformedMessagesAreLoggedAndDropped)
{
    struct Case {
        const char* why;
        // Kept as text and not as JSON, since the first row could not be held as a JSON value at
        // all.
        std::string text;
    };
    auto m = [](json j) { return j.dump(); };
    // Apart from the rows about the JSON text itself, a row spoils one field that its message
    // cannot do without, and that is enough to lose the whole message. In the row one level beyond
    // the limit, the 64 brackets stand inside the message's own object, which makes 65 levels.
    // Seat 2.5 is refused for its fraction, not for being a floating-point number: a later test
    // sends 3.0 and it passes.
    const std::vector<Case> cases {
        { "not JSON", "{\"eventName\":\"Pong\"," },
        // Nothing later recurses over it: a key that is read by nobody is refused too.
        { "nested 100,000 deep", "{\"eventName\":\"GameRoundCompleted\",\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}" },
        { "nested one level beyond the limit",
            "{\"eventName\":\"NewBettingRound\",\"x\":" + std::string(64, '[') + std::string(64, ']') + "}" },
        { "not an object", "[1,2,3]" },
        { "seat 0", m({ { "eventName", "PlayerSeated" }, { "playerId", "p" }, { "seatNumber", 0 }, { "chips", "1" } }) },
        { "seat 10", m({ { "eventName", "PlayerUnseated" }, { "playerId", "p" }, { "seatNumber", 10 } }) },
        { "seat as text", m({ { "eventName", "GameActionRequired" }, { "seatNumber", "3" } }) },
        { "seat with a fraction", m({ { "eventName", "GameRoundActionCompleted" }, { "seatNumber", 2.5 }, { "action", "FOLD" } }) },
        { "missing seat", m({ { "eventName", "GameRoundActionCompleted" }, { "action", "CHECK" } }) },
        { "missing chat text", m({ { "eventName", "ChatMessage" }, { "playerId", "p" } }) },
        { "chat sender not a text", m({ { "eventName", "ChatMessage" }, { "playerId", 12 }, { "message", "x" } }) },
        { "amount not a number", m({ { "eventName", "PlayerSeated" }, { "playerId", "p" }, { "seatNumber", 1 }, { "chips", "lots" } }) },
        { "negative amount", m({ { "eventName", "BettingRoundCompleted" }, { "potValue", -5 } }) },
        { "a call without its bet", m({ { "eventName", "GameRoundActionCompleted" }, { "seatNumber", 2 }, { "action", "CALL" }, { "betTotal", "10" } }) },
        { "a card that is not a card", m({ { "eventName", "PrivateHandDealt" }, { "hand", { { "cards", { card("ACE", "SPADE"), card("ELEVEN", "CLUB") } } } } }) },
        { "too few cards", m({ { "eventName", "CommunityFlopDealt" }, { "cardCollection", { { "cards", { card("ACE", "SPADE") } } } } }) },
        { "cards not a list", m({ { "eventName", "CommunityTurnDealt" }, { "cardCollection", { { "cards", card("ACE", "SPADE") } } } }) },
        { "players not a list", m({ { "eventName", "NewGameRound" }, { "players", "everyone" }, { "dealer", 1 }, { "blinds", { { "small", 1 }, { "big", 2 } } } }) },
        { "dealer seat 12", m({ { "eventName", "NewGameRound" }, { "players", json::array() }, { "dealer", 12 }, { "blinds", { { "small", 1 }, { "big", 2 } } } }) },
        { "gift id not a number", m({ { "eventName", "GiftMessage" }, { "playerId", "p" }, { "recipientPlayerId", "q" }, { "giftId", "rose" } }) },
        { "announcement without its table", m({ { "eventName", "GameTableAnnounce" } }) },
        { "players not kept by seat", m({ { "eventName", "GameTableAnnounce" }, { "gameTable", { { "players", "p1" }, { "chips", json::array() } } } }) },
        { "reserved seat 11", m({ { "eventName", "GameTableAnnounce" }, { "gameTable", { { "players", json::array() }, { "chips", json::array() }, { "reservedseats", 11 } } } }) },
        { "round without its board", m({ { "eventName", "GameTableAnnounce" }, { "gameTable", { { "players", json::array() }, { "chips", json::array() }, { "gameRound", { { "pot", "0" }, { "playerBets", json::array() }, { "playerActive", json::array() }, { "inGamePlayers", json::array() } } } } } }) },
    };
    for (auto& c : cases) {
        Link link;
        // A new capture per row, so that a "dropped" line from an earlier row cannot satisfy a
        // later one.
        test::ChannelLogCapture log;
        link.channel.onReceiveGameMessage(c.text);
        EXPECT_TRUE(link.events.heard().empty()) << c.why;
        // Silence on the hub alone would not tell a refused message from an unknown one; the log
        // line does.
        EXPECT_TRUE(log.has("dropped")) << c.why;
    }
}

TEST(TableMessages, BadEntriesOfAListAreSkippedAndTheRestArrives)
{
    Link link;
    // Two of the five players survive. Seat 0 is out of range, "p2" is not an object, and the
    // second entry for seat 1 loses to the first. Seat 5 stays, with its chips turned from the
    // number 1200 into a text.
    link.receive({ { "eventName", "NewGameRound" },
        { "players", { { { "seat", 1 }, { "id", "p1" }, { "chips", "900" } }, { { "seat", 0 }, { "id", "p0" }, { "chips", "9" } }, "p2",
                         { { "seat", 1 }, { "id", "again" }, { "chips", "9" } }, { { "seat", 5 }, { "id", "p5" }, { "chips", 1200 } } } },
        { "dealer", 5 }, { "blinds", { { "small", 5 }, { "big", "10" } } } });
    link.receive({ { "eventName", "GiftAllSent" }, { "playerId", "p1" }, { "recipientPlayerIds", { "p2", 3, nullptr, "p4" } }, { "giftId", 7 } });
    // In the first pot, winners 0 and "7" fall out and 3 and 9 remain. The second pot has no value
    // and is left out whole. The third stays although its winners list is empty, so an empty list
    // is not a bad entry.
    link.receive({ { "eventName", "GameRoundWinners" },
        { "pots", { { { "value", "100" }, { "winners", { 3, 0, "7", 9 } } }, { { "winners", { 1 } } }, { { "value", 50 }, { "winners", json::array() }, { "winningText", "split" } } } } });
    ASSERT_EQ(link.events.heard().size(), 3u);

    auto& round = link.events.heard()[0].data;
    EXPECT_EQ(round["players"], json::parse(R"([{"seat":1,"id":"p1","chips":"900"},{"seat":5,"id":"p5","chips":"1200"}])"));
    EXPECT_EQ(round["blinds"], json::parse(R"({"small":"5","big":"10"})"));
    EXPECT_EQ(link.events.heard()[1].data["recipientPlayerIds"], json({ "p2", "p4" }));
    // The first pot came without a winningText and none is added, so a listener has to allow for
    // the key being absent.
    EXPECT_EQ(link.events.heard()[2].data["pots"], json::parse(R"([{"value":"100","winners":[3,9]},{"value":"50","winners":[],"winningText":"split"}])"));
}

TEST(TableMessages, TheAnnouncementIsPutIntoOneShape)
{
    Link link;
    // Players come as an object keyed by seat and chips as an array indexed by seat; both must end
    // up as arrays of ten. Several entries are of the wrong kind on purpose, and the announcement
    // has to survive them.
    link.receive(json::parse(R"({"eventName":"GameTableAnnounce","gameTable":{
        "players":{"3":"p3","7":"p7","9":12},
        "chips":["ignored","100",2500,"x",null,"5"],
        "reservedseats":4,"reservedtime":15000,
        "gameRound":{"pot":1.5e3,"playerBets":["10","20",30],
                     "playerActive":[false,true,"yes",true],
                     "inGamePlayers":{"1":"p1","3":"p3","4":true,"7":7},
                     "communityCards":["aS","10H","JJ","KD"]}}})"));
    ASSERT_EQ(link.events.heard().size(), 1u);
    auto& table = link.events.heard()[0].data["gameTable"];
    // The index is the seat number, so entry 0 is an unused null. A seat that is missing, or whose
    // value is no text like the 12 at seat 9, becomes an empty text.
    EXPECT_EQ(table["players"], json({ nullptr, "", "", "p3", "", "", "", "p7", "", "" }));
    // Entry 0 is dropped whatever it held. Here an unusable or missing amount is null, not an
    // empty text: "x" at 3 and null at 4 end up the same as seats 6 to 9, which the short list did
    // not reach.
    EXPECT_EQ(table["chips"], json({ nullptr, "100", "2500", nullptr, nullptr, "5", nullptr, nullptr, nullptr, nullptr }));
    EXPECT_EQ(table["reservedseats"], 4);
    auto& round = table["gameRound"];
    EXPECT_EQ(round["pot"], "1500");
    // This list has nine entries and keeps its first one, so it has no unused entry 0 as the other
    // lists do. Indexing it the same way as chips would be off by one.
    EXPECT_EQ(round["playerBets"], json({ "10", "20", "30", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr }));
    // "yes" is not a boolean and counts as false, as do the seats beyond the end of the list.
    EXPECT_EQ(round["playerActive"], json({ nullptr, true, false, true, false, false, false, false, false, false }));
    // The hand's seating keeps the player ids; an entry that is not an id is an empty seat.
    EXPECT_EQ(round["inGamePlayers"], json({ nullptr, "p1", "", "p3", "", "", "", "", "", "" }));
    // The board stops at the first entry that is not a card id.
    EXPECT_EQ(round["communityCards"], json({ "aS", "10H" }));
}

TEST(TableMessages, ShownHandsAreKeptBySeatAndBadOnesLeftOut)
{
    Link link;
    // One good hand and two bad ones: seat 5 shows a single card, and "10" lies beyond the last
    // seat, 9.
    json hands = json::object();
    hands["2"] = { { "cards", { card("ACE", "SPADE"), card("ACE", "HEART") } } };
    hands["5"] = { { "cards", { card("ACE", "SPADE") } } };
    hands["10"] = { { "cards", { card("TWO", "CLUB"), card("TWO", "HEART") } } };
    link.receive({ { "eventName", "GameRoundShowHands" }, { "hands", hands } });
    ASSERT_EQ(link.events.heard().size(), 1u);
    auto& shown = link.events.heard()[0].data["hands"];
    // Checked before the loop, which reads entries 0 to 9. Entry 2 should be the one that is not
    // null.
    ASSERT_EQ(shown.size(), 10u);
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ(shown[s].is_null(), s != 2) << s;
}

TEST(TableMessages, AmountsBecomeDecimalTextsAndSeatsWholeNumbers)
{
    struct Case {
        json value;
        json amount; // null: refused
    };
    // Numbers are written out in full, even beyond 64 bits: 1.5e21 becomes 1500 followed by
    // eighteen zeros. Longer texts keep all their digits, so listeners must not assume that an
    // amount fits an integer type. "007" loses its leading zeros and 99.9 its fraction, without
    // rounding up. A sign, a thousands separator or a value of another kind gets the whole message
    // refused.
    const std::vector<Case> cases {
        { "1500", "1500" }, { 1500, "1500" }, { 1.5e21, "1500000000000000000000" }, { "12345678901234567890123", "12345678901234567890123" },
        { "0", "0" }, { "007", "7" }, { 99.9, "99" }, { -1, nullptr }, { "1,000", nullptr }, { true, nullptr }, { json::object(), nullptr },
    };
    for (auto& c : cases) {
        Link link;
        // Seat 3.0 is sent as a floating-point number in every row, so that the last check can
        // show it arriving as an integer.
        link.receive({ { "eventName", "PlayerSeated" }, { "playerId", "p" }, { "seatNumber", 3.0 }, { "chips", c.value } });
        if (c.amount.is_null()) {
            EXPECT_TRUE(link.events.heard().empty()) << c.value.dump();
            // A refused amount left no event whose data could be read below.
            continue;
        }
        ASSERT_EQ(link.events.heard().size(), 1u) << c.value.dump();
        EXPECT_EQ(link.events.heard()[0].data["chips"], c.amount) << c.value.dump();
        EXPECT_TRUE(link.events.heard()[0].data["seatNumber"].is_number_integer());
    }
}

TEST(TableMessages, CardsAndCardIds)
{
    EXPECT_TRUE(TableMessages::isCard(card("QUEEN", "DIAMOND")));
    // Upper case is required, the suit must be one of the known words, and both keys have to be
    // there. A card id such as "aS" is not a card in this sense, and null is answered with false.
    for (auto& bad : { card("queen", "DIAMOND"), card("QUEEN", "STAR"), json { { "value", "ACE" } }, json("aS"), json(nullptr) })
        EXPECT_FALSE(TableMessages::isCard(bad)) << bad.dump();
    // An id is a rank followed by one suit letter. The ten takes two characters, so ids are two or
    // three characters long.
    for (auto* id : { "aS", "2H", "9D", "10C", "JS", "QH", "KD" })
        EXPECT_TRUE(TableMessages::isCardId(id)) << id;
    // Case matters for the ace: "aS" is an id and "AS" is not. "10" has a rank but no suit, "S" a
    // suit but no rank, and "10CC" has a letter too many.
    for (auto* id : { "AS", "1H", "11D", "10", "S", "", "KX", "10CC" })
        EXPECT_FALSE(TableMessages::isCardId(id)) << id;
}

TEST(TableMessages, TheRecordedHandPassesWhole)
{
    Link link;
    test::ChannelLogCapture log;
    // The same messages are the starting point of the fuzz test, so a change to the checks that
    // refuses one of them shows up here first, unmutated.
    auto hand = test::busyHandMessages();
    for (auto& text : hand)
        link.channel.onReceiveGameMessage(text);
    // One event per message, all sent to the same Link in their recorded order.
    EXPECT_EQ(link.events.heard().size(), hand.size());
    // front() is evaluated only when the check fails, so it is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST(TableMessages, BodiesAreReadAsUtf8)
{
    struct Case {
        std::string bytes, text;
    };
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. A sequence cut short gives
    // one of them, while in the overlong, surrogate and out-of-range rows each byte gives its own:
    // two, three and four. The literal "a\xFF" "b" is split because a hex escape takes in all the
    // hex digits that follow, and b is one.
    const std::vector<Case> cases {
        { "Zoë, café, Straße, 日本 ♠♥ 🂡", "Zoë, café, Straße, 日本 ♠♥ 🂡" },
        { "a\xFF" "b", "a\xEF\xBF\xBD" "b" },
        { "\xC3", "\xEF\xBF\xBD" },                        // cut short
        { "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD" },        // overlong
        { "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" }, // a surrogate
        { "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" }, // above U+10FFFF
    };
    for (auto& c : cases)
        EXPECT_EQ(TableChannel::deserialize(c.bytes), c.text) << c.bytes;
    // Starts out non-empty to show that serialize appends to the buffer and does not overwrite it.
    std::string out = "x";
    TableChannel::serialize("é", out);
    EXPECT_EQ(out, "x\xC3\xA9");

    // A chat line with a stray byte still arrives, the byte replaced.
    Link link;
    // E9 would begin a three-byte sequence, but the quote after it is no continuation byte.
    // Replacing E9 alone leaves that quote in place to close the text, so the message still
    // parses.
    link.channel.onReceiveGameMessage(TableChannel::deserialize("{\"eventName\":\"ChatMessage\",\"message\":\"caf\xE9\"}"));
    ASSERT_EQ(link.events.heard().size(), 1u);
    EXPECT_EQ(link.events.heard()[0].data["message"], "caf\xEF\xBF\xBD");
}
