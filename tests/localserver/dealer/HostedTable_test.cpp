/*
 * Drives a hosted poker table from outside, with a clock moved by hand, a test bank and a list of
 * what the table sends. A test sets its options, calls open(), passes client messages to handle()
 * and moves the clock so that the delayed steps of a hand come due. It then reads the recorded
 * messages for what the players were told and the bank for where the chips went. Where hands are
 * played, balances summed after everyone has left show whether chips were lost or made.
 */
#include "localserver/dealer/HostedTable.h"

#include "localserver/dealer/TestBank.h"
#include "support/ManualLoop.h"

#include <gtest/gtest.h>

using localserver::Bank;
using localserver::HostedTable;
using nlohmann::json;

namespace {

// One message as the table handed it out. The key says who gets it: "T1" is the whole table,
// "T1.token-alice" is alice alone.
struct Sent {
    std::string key;
    json message;
};

// GoogleTest builds a new fixture for each test, so what one test does to timing, table or bank
// does not reach the next. Tests change timing and table before open(), which passes them to the
// constructor.
class HostedTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With 10000 chips each, a buy-in of 1000 leaves 9000 at the bank, the figure that several
        // checks start from.
        for (const char* id : { "alice", "bob", "carol", "dave", "erin" })
            bank.addPlayer(id, 10000);
        // The clock steps in the tests follow from these delays: advance(1000) after two players
        // sit starts a hand, and with dealCardMs at 0 an advance(0) then brings the first request
        // to act. A change here needs a change to those steps.
        timing.roundDelayMs = 1000;
        timing.dealCardMs = 0;
        timing.streetDelayMs = 100;
        timing.botDelayMs = 200;
        timing.actionTimeoutMs = 5000;
        timing.showdownDelayMs = 500;
        timing.idleTimeoutMs = 45000;
        // No bots unless a test asks for them, so that it alone decides who is seated.
        timing.botSeats = 0;
        table.tableId = "T1";
        table.name = "Main Street";
        table.smallBlind = 10;
        table.bigBlind = 20;
        table.minBuyIn = 200;
        table.maxBuyIn = 2000;
    }

    void open()
    {
        // The callback appends to sent and does nothing else, so the messages stay in sending
        // order and direct replies can be checked as soon as handle() returns. The last argument
        // supplies the table's random draws.
        hosted = std::make_unique<HostedTable>(m.loop, bank, table, timing,
            [this](const std::string& key, const json& message) { sent.push_back({ key, message }); }, test::fixedDraws(42));
    }

    static json envelope(const std::string& event, const std::string& player, json extra = json::object())
    {
        // These four fields replace any of the same name in extra. A test that needs a wrong
        // token, table or player has to change the finished envelope.
        extra["eventName"] = event;
        extra["playerId"] = player;
        extra["tableId"] = "T1";
        extra["authToken"] = test::TestBank::tokenOf(player);
        return extra;
    }
    void send(const std::string& event, const std::string& player, json extra = json::object())
    {
        hosted->handle(envelope(event, player, std::move(extra)));
    }
    void sit(const std::string& player, int seat, std::int64_t buyIn = 1000)
    {
        // The seat travels as a number and the chips as a decimal string; a seat sent as "2" is
        // among the messages the table drops.
        send("SeatPlayer", player, { { "seatNumber", seat }, { "buyInAmount", std::to_string(buyIn) } });
    }

    // Copies the matching messages, oldest first, starting at index from. The copies stay valid
    // when sent grows or is cleared.
    std::vector<Sent> named(const std::string& event, std::size_t from = 0) const
    {
        std::vector<Sent> out;
        for (std::size_t i = from; i < sent.size(); ++i)
            if (sent[i].message.value("eventName", "") == event)
                out.push_back(sent[i]);
        return out;
    }
    // Holds nothing when no such message was recorded. Dereferencing it is then undefined, so
    // assert on it first where the message may be absent.
    std::optional<Sent> last(const std::string& event) const
    {
        auto all = named(event);
        return all.empty() ? std::nullopt : std::optional<Sent>(all.back());
    }
    // Sends what the dealer asks of `player`'s seat, whenever it asks, until the hand ends.
    void playHand(const std::map<int, std::string>& seats, const std::function<json(const json& request)>& decide, int maxSteps = 200)
    {
        // A request still unanswered counts too.
        std::size_t seen = sent.size();
        // Walks back to the newest request or completed action, whichever is met first. A request
        // means that the table is still waiting, so reading starts there; otherwise it starts with
        // the next message sent. The condition k-- > 0 compares before it subtracts, which lets an
        // unsigned index visit 0 and then stop.
        for (std::size_t k = sent.size(); k-- > 0;) {
            auto e = sent[k].message.value("eventName", "");
            if (e == "GameRoundActionCompleted")
                break;
            if (e == "GameActionRequired") {
                seen = k;
                break;
            }
        }
        for (int i = 0; i < maxSteps; ++i) {
            // The end of the hand is looked for first: once it has come, nothing more is answered.
            for (std::size_t k = seen; k < sent.size(); ++k) {
                const auto& msg = sent[k].message;
                if (msg["eventName"] == "GameRoundCompleted")
                    return;
            }
            auto requests = named("GameActionRequired", seen);
            // Moved up before the answer goes out, because send() may add messages at once and the
            // next turn of the loop has to read them.
            seen = sent.size();
            if (!requests.empty()) {
                // Refers into requests, which is a copy, and so stays valid while send() appends
                // to sent. Of several requests the newest is answered.
                const auto& req = requests.back().message;
                auto it = seats.find(req["seatNumber"].get<int>());
                // A seat that is not in the map gets no answer from here; the hand then goes on
                // when the table acts for it.
                if (it != seats.end()) {
                    auto answer = decide(req);
                    answer["seatNumber"] = it->first;
                    send("GameRoundAction", it->second, answer);
                }
            }
            // The default of 200 steps gives the hand 20000 ms of table time, four times the
            // action timeout set in SetUp().
            m.advance(100);
        }
        // FAIL() returns from this function alone: the calling test runs on and may report further
        // failures.
        FAIL() << "the hand did not end";
    }
    static json callOrCheck(const json& req)
    {
        // CHECK is taken where it is offered, otherwise CALL. With nobody raising or folding, a
        // heads-up hand reaches the showdown with one big blind from each side in the pot: 20 + 20
        // = 40.
        for (const auto& a : req["actions"])
            if (a == "CHECK")
                return { { "action", "CHECK" } };
        return { { "action", "CALL" } };
    }

    test::ManualLoop m;
    test::TestBank bank;
    HostedTable::Timing timing;
    Bank::Table table;
    std::unique_ptr<HostedTable> hosted;
    std::vector<Sent> sent;
};

}

TEST_F(HostedTableTest, AnswersPingsAndDiscoveryToThePlayerAlone)
{
    open();
    // Alice has no seat here: a ping needs a known player, not a seated one. The seqNumber she
    // sends comes back under the name seqNum.
    send("Ping", "alice", { { "seqNumber", 7 } });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].key, "T1.token-alice");
    EXPECT_EQ(sent[0].message, (json { { "eventName", "Pong" }, { "seqNum", 7 }, { "tableId", "T1" } }));

    sit("bob", 4, 1500);
    send("GameTableDiscovery", "alice");
    // Bob's seating was recorded too, so the reply is picked by name and not by position.
    auto announce = last("GameTableAnnounce");
    ASSERT_TRUE(announce);
    EXPECT_EQ(announce->key, "T1.token-alice");
    const auto& t = announce->message["gameTable"];
    EXPECT_EQ(t["players"]["4"], "bob");
    EXPECT_EQ(t["players"]["1"], "");
    EXPECT_EQ(t["chips"]["4"], "1500");
    EXPECT_EQ(t["reservedseats"], 0);
    // No hand is running, so the field is absent altogether, not null or empty.
    EXPECT_FALSE(t.contains("gameRound"));
}

TEST_F(HostedTableTest, SeatsAPlayerWithHisBuyInOrSaysWhyNot)
{
    table.password = "sesame";
    bank.addPlayer("poor", 150);
    open();
    // The good request comes first: it fills seat 3 and moves 1000 of alice's chips to the table,
    // and the refusals below build on that.
    send("SeatPlayer", "alice", { { "seatNumber", 3 }, { "buyInAmount", "1000" }, { "password", "sesame" } });
    auto seated = last("PlayerSeated");
    ASSERT_TRUE(seated);
    EXPECT_EQ(seated->key, "T1");
    EXPECT_EQ(seated->message["playerId"], "alice");
    EXPECT_EQ(seated->message["seatNumber"], 3);
    EXPECT_EQ(seated->message["chips"], "1000");
    EXPECT_EQ(bank.chips("alice"), 9000);
    EXPECT_EQ(bank.seated["T1"], 1);

    struct Case {
        const char* player;
        json fields;
        const char* error;
    };
    // Each row departs from a good request in one respect. The buy-in of 2001 is one over the
    // limit; poor asks for 200, which is within the limits, but owns 150. A missing password and
    // an empty one get the same answer.
    const Case cases[] = {
        { "bob", { { "seatNumber", 3 }, { "buyInAmount", "1000" }, { "password", "sesame" } }, "That seat is taken." },
        { "alice", { { "seatNumber", 5 }, { "buyInAmount", "1000" }, { "password", "sesame" } }, "You are already seated at this table." },
        { "bob", { { "seatNumber", 5 }, { "buyInAmount", "1000" } }, "This table's seats need its password: please enter it." },
        { "bob", { { "seatNumber", 5 }, { "buyInAmount", "1000" }, { "password", "" } }, "This table's seats need its password: please enter it." },
        { "bob", { { "seatNumber", 5 }, { "buyInAmount", "1000" }, { "password", "open" } }, "Wrong password." },
        { "bob", { { "seatNumber", 5 }, { "buyInAmount", "100" }, { "password", "sesame" } }, "The buy-in must be between 200 and 2000 chips." },
        { "bob", { { "seatNumber", 5 }, { "buyInAmount", "2001" }, { "password", "sesame" } }, "The buy-in must be between 200 and 2000 chips." },
        { "poor", { { "seatNumber", 5 }, { "buyInAmount", "200" }, { "password", "sesame" } }, "You don't have enough chips." },
        { "bob", { { "seatNumber", 10 }, { "buyInAmount", "1000" }, { "password", "sesame" } }, "That seat does not exist." },
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the size check below proves a single reply and no message
        // to the whole table.
        sent.clear();
        send("SeatPlayer", c.player, c.fields);
        ASSERT_EQ(sent.size(), 1u) << c.error;
        EXPECT_EQ(sent[0].key, std::string("T1.token-") + c.player);
        EXPECT_EQ(sent[0].message["eventName"], "PlayerCouldNotBeSeated");
        EXPECT_EQ(sent[0].message["errorMessage"], c.error);
    }
    EXPECT_EQ(bank.chips("bob"), 10000);
    EXPECT_EQ(bank.chips("poor"), 150);
}

TEST_F(HostedTableTest, DropsMessagesThatAreUnauthenticatedOrMalformed)
{
    open();
    sit("alice", 1);
    sent.clear();
    // Bob's name with alice's token: a token has to belong to the player named in the message.
    auto forged = envelope("SeatPlayer", "bob", { { "seatNumber", 2 }, { "buyInAmount", "500" } });
    forged["authToken"] = "token-alice";
    // Wrong types, impossible amounts, missing fields and unknown names must lead to no pong, no
    // seating and no refusal. The last two rows come from lambdas called on the spot, because
    // envelope() would overwrite a tableId or playerId passed to it as an extra field.
    const json hostile[] = {
        json::array({ 1, 2 }),
        json("Ping"),
        json { { "eventName", "Ping" }, { "seqNumber", 1 } }, // no player, no token
        forged,
        envelope("Ping", "nobody", { { "seqNumber", 1 } }),
        envelope("Ping", "bob", { { "seqNumber", "one" } }),
        envelope("SeatPlayer", "bob", { { "seatNumber", "2" }, { "buyInAmount", "500" } }),
        envelope("SeatPlayer", "bob", { { "seatNumber", 2 }, { "buyInAmount", "-500" } }),
        envelope("SeatPlayer", "bob", { { "seatNumber", 2 }, { "buyInAmount", "99999999999999999999999" } }),
        envelope("SeatPlayer", "bob", { { "seatNumber", 2 }, { "buyInAmount", json::object() } }),
        envelope("SeatPlayer", "bob", { { "seatNumber", 1e300 }, { "buyInAmount", "500" } }),
        envelope("GameRoundAction", "alice", { { "action", 5 } }),
        envelope("ChatMessage", "bob", { { "message", json::array() } }),
        envelope("GiftMessage", "bob", { { "giftId", "x" } }),
        envelope("NoSuchMessage", "bob"),
        [] { auto j = envelope("Ping", "bob", { { "seqNumber", 1 } }); j["tableId"] = "T2"; return j; }(),
        [] { auto j = envelope("Ping", "bob", { { "seqNumber", 1 } }); j["playerId"] = 12; return j; }(),
    };
    for (const auto& h : hostile)
        hosted->handle(h);
    // Gives a delayed reply time to appear before the checks.
    m.advance(10000);
    for (const auto& s : sent)
        EXPECT_NE(s.message["eventName"], "Pong") << s.message.dump();
    EXPECT_FALSE(last("PlayerSeated"));
    EXPECT_FALSE(last("PlayerCouldNotBeSeated"));
    EXPECT_EQ(bank.chips("bob"), 10000);
}

TEST_F(HostedTableTest, PlaysAHandToTheEndAndKeepsEveryChip)
{
    open();
    sit("alice", 2);
    sit("bob", 6);
    sent.clear();
    m.advance(1000);

    auto round = last("NewGameRound");
    ASSERT_TRUE(round);
    EXPECT_EQ(round->key, "T1");
    const auto& r = round->message;
    ASSERT_EQ(r["players"].size(), 2u);
    EXPECT_EQ(r["players"][0], (json { { "seat", 2 }, { "id", "alice" }, { "chips", "1000" } }));
    EXPECT_EQ(r["blinds"], (json { { "small", "10" }, { "big", "20" } }));
    // The checks below work from the dealer's seat instead of assuming which of the two has the
    // button.
    const int dealer = r["dealer"];
    EXPECT_TRUE(dealer == 2 || dealer == 6);

    auto hands = named("PrivateHandDealt");
    ASSERT_EQ(hands.size(), 2u);
    // Two hands under two private keys: each player gets his own cards alone. Comparing sets
    // leaves the order of dealing open.
    std::set<std::string> keys { hands[0].key, hands[1].key };
    EXPECT_EQ(keys, (std::set<std::string> { "T1.token-alice", "T1.token-bob" }));
    EXPECT_EQ(hands[0].message["hand"]["cards"].size(), 2u);
    EXPECT_TRUE(hands[0].message["hand"]["cards"][0].contains("value"));

    m.advance(0);
    auto request = last("GameActionRequired");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->message["seatNumber"], dealer); // heads-up: the dealer acts first
    EXPECT_EQ(request->message["actions"], (json { "FOLD", "CALL", "RAISE", "ALLIN" }));
    // The bounds count what the dealer adds to the small blind of 10 he has already bet: the
    // lowest raise is to 40, hence 30, and 1000 - 10 leaves 990.
    EXPECT_EQ(request->message["raiseMin"], "30");
    EXPECT_EQ(request->message["raiseMax"], "990");

    // A mid-hand announcement shows the bets and who is in the hand.
    send("GameTableDiscovery", "carol");
    // Copied and not bound by reference, since the optional from last() is gone at the end of the
    // statement. The same holds for the other JSON values read straight from last() in these
    // tests.
    const auto game = last("GameTableAnnounce")->message["gameTable"]["gameRound"];
    EXPECT_EQ(game["playerBets"].size(), 9u);
    // playerBets is a list with seat 1 at index 0, while playerActive and inGamePlayers are keyed
    // by the seat number as text.
    EXPECT_EQ(game["playerBets"][dealer - 1], "10");
    EXPECT_EQ(game["playerActive"]["2"], true);
    EXPECT_EQ(game["playerActive"]["1"], false);
    EXPECT_EQ(game["inGamePlayers"]["6"], "bob");

    playHand({ { 2, "alice" }, { 6, "bob" } }, callOrCheck);
    std::vector<std::string> order;
    for (const auto& s : sent) {
        auto e = s.message["eventName"].get<std::string>();
        // rfind() with position 0 can match at the start alone, so this tests for a prefix.
        if (e.rfind("Community", 0) == 0 || e == "GameRoundShowHands" || e == "GameRoundWinners" || e == "GameRoundCompleted")
            order.push_back(e);
    }
    // The cards are shown before the winners are named, and the completion comes last.
    EXPECT_EQ(order, (std::vector<std::string> { "CommunityFlopDealt", "CommunityTurnDealt", "CommunityRiverDealt",
                         "GameRoundShowHands", "GameRoundWinners", "GameRoundCompleted" }));
    EXPECT_EQ(last("CommunityFlopDealt")->message["cardCollection"]["cards"].size(), 3u);
    const auto shown = last("GameRoundShowHands")->message["hands"];
    EXPECT_EQ(shown["2"]["cards"].size(), 2u);
    EXPECT_EQ(shown["6"]["cards"].size(), 2u);
    const auto pots = last("GameRoundWinners")->message["pots"];
    ASSERT_EQ(pots.size(), 1u);
    EXPECT_EQ(pots[0]["winningText"].get<std::string>().rfind("with ", 0), 0u);
    EXPECT_FALSE(pots[0]["winners"].empty());

    // Every action is echoed with its amounts; the pot totals the bets.
    auto completed = named("BettingRoundCompleted");
    // One for each betting round: before the flop, then after the flop, the turn and the river.
    ASSERT_EQ(completed.size(), 4u);
    EXPECT_EQ(completed.back().message["potValue"], "40");

    send("UnseatPlayer", "alice");
    send("UnseatPlayer", "bob");
    // Who won depends on the cards, so the sum is checked: what one player wins the other loses,
    // and 10000 + 10000 must remain.
    EXPECT_EQ(bank.chips("alice") + bank.chips("bob"), 20000);
    EXPECT_EQ(bank.atTable["alice"] + bank.atTable["bob"], 0);
    EXPECT_EQ(last("PlayerUnseated")->message["reason"], "Player Left");
    EXPECT_EQ(bank.seated["T1"], 0);
}

TEST_F(HostedTableTest, RefusesActionsOutOfTurnAndActsForASilentPlayer)
{
    open();
    sit("alice", 2);
    sit("bob", 6);
    m.advance(1000);
    const int dealer = last("NewGameRound")->message["dealer"];
    const int other = dealer == 2 ? 6 : 2;
    const std::string first = dealer == 2 ? "alice" : "bob";
    const std::string second = dealer == 2 ? "bob" : "alice";
    m.advance(0);
    // None of the next four messages may get a reply, so this count has to stay the same. The
    // raise of 29 is one below the minimum of 30 that the dealer is offered.
    std::size_t before = sent.size();
    send("GameRoundAction", second, { { "action", "FOLD" }, { "seatNumber", other } });       // not his turn
    send("GameRoundAction", first, { { "action", "FOLD" }, { "seatNumber", other } });        // not his seat
    send("GameRoundAction", first, { { "action", "RAISE" }, { "bet", "29" }, { "seatNumber", dealer } }); // below the minimum
    send("GameRoundAction", first, { { "action", "CHECK" }, { "seatNumber", dealer } });      // there is a bet to call
    EXPECT_EQ(sent.size(), before);

    // Nobody answers: when the time is up the dealer folds for him (he could not check).
    m.advance(5000);
    auto done = last("GameRoundActionCompleted");
    ASSERT_TRUE(done);
    EXPECT_EQ(done->message["seatNumber"], dealer);
    EXPECT_EQ(done->message["action"], "FOLD");
    m.advance(100);
    // The blinds of 10 and 20 make the 30. With one player left there is no showdown, and no hand
    // is shown.
    const auto pots = last("GameRoundWinners")->message["pots"];
    EXPECT_EQ(pots[0]["winners"], (json { other }));
    EXPECT_EQ(pots[0]["value"], "30");
    EXPECT_EQ(pots[0]["winningText"], "uncontested");
    EXPECT_FALSE(last("GameRoundShowHands"));
}

TEST_F(HostedTableTest, ARaiseGoesOutWithItsAmountAndABustedPlayerIsUnseated)
{
    open();
    sit("alice", 2, 500);
    sit("bob", 6, 500);
    m.advance(1000);
    m.advance(0);
    const int dealer = last("GameActionRequired")->message["seatNumber"];
    const std::string first = dealer == 2 ? "alice" : "bob";
    // The bet is what the raise adds and betTotal is all he has bet in this betting round: 100 on
    // top of the small blind of 10 makes 110.
    send("GameRoundAction", first, { { "action", "RAISE" }, { "bet", "100" }, { "seatNumber", dealer } });
    auto raise = last("GameRoundActionCompleted")->message;
    EXPECT_EQ(raise["action"], "RAISE");
    EXPECT_EQ(raise["bet"], "100");
    EXPECT_EQ(raise["betTotal"], "110"); // on top of his small blind
    m.advance(0);
    EXPECT_EQ(last("GameActionRequired")->message["actions"], (json { "FOLD", "CALL", "RERAISE", "ALLIN" }));

    // Both all in: one of them goes bust (or they split and nobody does).
    playHand({ { 2, "alice" }, { 6, "bob" } }, [](const json&) { return json { { "action", "ALLIN" } }; });
    const auto pots = last("GameRoundWinners")->message["pots"];
    ASSERT_EQ(pots.size(), 1u);
    // Equal stacks of 500 give one pot of 1000 and no side pot. The value is one winner's share,
    // so 1000 can be expected just when nobody splits it.
    if (pots[0]["winners"].size() == 1) {
        auto bust = last("PlayerUnseated");
        ASSERT_TRUE(bust);
        EXPECT_EQ(bust->message["reason"], "Player Bust");
        EXPECT_NE(bust->message["seatNumber"], pots[0]["winners"][0]);
        EXPECT_EQ(pots[0]["value"], "1000");
    }
    // One of them may have been stood up already; the sum holds either way.
    send("UnseatPlayer", "alice");
    send("UnseatPlayer", "bob");
    EXPECT_EQ(bank.chips("alice") + bank.chips("bob"), 20000);
}

TEST_F(HostedTableTest, APlayerLeavingMidHandFoldsAndTakesHisStackAlong)
{
    open();
    sit("alice", 1);
    sit("bob", 2);
    sit("carol", 3);
    m.advance(1000);
    m.advance(0);
    // The first hand's button is seat 1: bob posts the small blind, and alice is to act.
    ASSERT_EQ(last("NewGameRound")->message["dealer"], 1);
    ASSERT_EQ(last("GameActionRequired")->message["seatNumber"], 1);
    // It is alice's turn, so bob leaves out of turn. His fold is still announced like any other,
    // with the 10 he had bet.
    send("UnseatPlayer", "bob");
    auto fold = last("GameRoundActionCompleted");
    ASSERT_TRUE(fold);
    EXPECT_EQ(fold->message["seatNumber"], 2);
    EXPECT_EQ(fold->message["action"], "FOLD");
    EXPECT_EQ(fold->message["betTotal"], "10");
    EXPECT_EQ(last("PlayerUnseated")->message["seatNumber"], 2);
    // What he had not yet put in comes back; his blind stays in the pot.
    EXPECT_EQ(bank.chips("bob"), 9000 + 990);
    // Of the 1000 he brought, 990 went back, so the bank still has 10 down as being at the table.
    EXPECT_EQ(bank.atTable["bob"], 10);

    playHand({ { 1, "alice" }, { 3, "carol" } }, callOrCheck);
    EXPECT_TRUE(last("GameRoundWinners"));
    send("UnseatPlayer", "alice");
    send("UnseatPlayer", "carol");
    // Bob's blind went to one of the others, so all three balances are needed to reach 30000.
    EXPECT_EQ(bank.chips("alice") + bank.chips("bob") + bank.chips("carol"), 30000);
}

TEST_F(HostedTableTest, BotsFillSeatsActQuicklyAndMakeRoomForPeople)
{
    timing.botSeats = 4;
    table.seats = 9;
    open();
    // One discovery by a watcher is enough to fill the bot seats, before the clock has moved at
    // all.
    send("GameTableDiscovery", "alice");
    auto bots = named("PlayerSeated");
    EXPECT_EQ(bots.size(), 4u);
    // The announcement that answers the discovery already shows them.
    int shown = 0;
    const auto players = last("GameTableAnnounce")->message["gameTable"]["players"];
    for (const auto& entry : players.items())
        shown += entry.value() != "" ? 1 : 0;
    EXPECT_EQ(shown, 4);

    // Bots play among themselves while someone watches; each acts within the bot delay.
    m.advance(1000);
    ASSERT_TRUE(last("NewGameRound"));
    m.advance(0);
    auto request = last("GameActionRequired");
    ASSERT_TRUE(request);
    // Marks where the request ends, so that an action counts as its answer just when it comes
    // later. The step that follows is exactly botDelayMs.
    std::size_t before = sent.size();
    m.advance(200);
    bool acted = false;
    for (std::size_t i = before; i < sent.size(); ++i)
        acted = acted || (sent[i].message["eventName"] == "GameRoundActionCompleted" && sent[i].message["seatNumber"] == request->message["seatNumber"]);
    EXPECT_TRUE(acted);

    // People take every free seat but one: a bot stands up before the next hand.
    std::set<int> taken;
    for (const auto& b : bots)
        taken.insert(b.message["seatNumber"].get<int>());
    std::vector<std::string> people { "alice", "bob", "carol", "dave" };
    std::size_t next = 0;
    // Four bots leave five seats free, so the loop stops when it runs out of people, with 8 of the
    // 9 seats taken.
    for (int s = 1; s <= 9 && next < people.size(); ++s)
        if (!taken.count(s))
            sit(people[next++], s);
    // Cleared after the seating, so that the hand already running does not end the wait below: it
    // takes the start of another one.
    sent.clear();
    for (int i = 0; i < 300 && !last("NewGameRound"); ++i)
        m.advance(100);
    auto left = named("PlayerUnseated");
    ASSERT_FALSE(left.empty());
    EXPECT_TRUE(taken.count(left[0].message["seatNumber"].get<int>()));
    // Eight seated, less at least one bot, leaves seven at most.
    EXPECT_LE(bank.seated["T1"], 7);
}

TEST_F(HostedTableTest, BotsLeaveWhenNobodyIsLeft)
{
    timing.botSeats = 3;
    timing.idleTimeoutMs = 4000;
    open();
    send("GameTableDiscovery", "alice");
    EXPECT_EQ(bank.seated["T1"], 3);
    // Alice says nothing more: she has gone, and the bots stop and stand up.
    for (int i = 0; i < 200; ++i)
        m.advance(100);
    // By now 20000 ms have passed, five times the idle timeout of this test.
    EXPECT_EQ(bank.seated["T1"], 0);
    EXPECT_FALSE(hosted->handInPlay());
}

TEST_F(HostedTableTest, ABotKeepingItsSeatHereSitsWithItsChipsAndStaysWhenNobodyIsLeft)
{
    timing.botSeats = 2;
    timing.idleTimeoutMs = 4000;
    // The last two values tie maya to this table with 1500 chips. Omar is given neither, which
    // makes him the passing bot of this test.
    Bank::Player maya { "maya", "Maya", "", "SE", 6, 0, "T1", 1500 };
    Bank::Player omar { "omar", "Omar", "", "AE", 1, 0 };
    bank.bots = { maya, omar };
    open();
    send("GameTableDiscovery", "alice");
    // Keyed by player, so the test does not depend on the order in which the bots sit down.
    std::map<std::string, json> seated;
    for (const auto& e : named("PlayerSeated"))
        seated[e.message["playerId"]] = e.message;
    ASSERT_EQ(seated.size(), 2u);
    EXPECT_EQ(seated["maya"]["chips"], "1500");
    // The world hears of every seat the dealer gives, bots' too.
    ASSERT_TRUE(bank.seats.count("maya") && bank.seats.count("omar"));
    EXPECT_EQ(bank.seats["maya"], std::make_pair(seated["maya"]["seatNumber"].get<int>(), std::int64_t(1500)));

    // Alice goes quiet: the passing bot stands up, the one whose table this is stays.
    for (int i = 0; i < 200; ++i)
        m.advance(100);
    // Omar's leaving shows that the table did notice the silence; without it, maya's staying would
    // prove nothing.
    EXPECT_FALSE(bank.seats.count("omar"));
    EXPECT_TRUE(bank.seats.count("maya"));
    EXPECT_EQ(bank.seated["T1"], 1);
    EXPECT_FALSE(hosted->handInPlay());

    // Closing the table leaves her seat to her as well.
    hosted->close();
    EXPECT_TRUE(bank.seats.count("maya"));
    EXPECT_EQ(bank.seated["T1"], 1);
}

TEST_F(HostedTableTest, TheWorldHearsOfTheWinnerBeforeTheTableAndOfTheStacksAfterTheHand)
{
    open();
    sit("alice", 2);
    sit("bob", 6);
    sent.clear();
    // Starts at 1, so that the check for 0 fails if the callback never runs. With two winners the
    // later call overwrites the earlier one, and as the count cannot shrink during the hand, a
    // final 0 means 0 at both.
    std::size_t winnersAlreadySent = 1;
    bank.onWonHand = [&](const std::string&) { winnersAlreadySent = named("GameRoundWinners").size(); };
    m.advance(1000);
    playHand({ { 2, "alice" }, { 6, "bob" } }, callOrCheck);

    ASSERT_FALSE(bank.wins.empty());
    EXPECT_EQ(winnersAlreadySent, 0u);
    std::set<std::string> told(bank.wins.begin(), bank.wins.end());
    std::set<std::string> inPots;
    const auto pots = last("GameRoundWinners")->message["pots"];
    for (const auto& pot : pots)
        for (const auto& seat : pot["winners"])
            inPots.insert(seat == 2 ? "alice" : "bob");
    // Compared as sets, so a player told of more than one win still counts once.
    EXPECT_EQ(told, inPots);
    // The stacks told after the hand are the stacks at the table: 2000 chips between them.
    EXPECT_EQ(bank.seats["alice"].first, 2);
    EXPECT_EQ(bank.seats["alice"].second + bank.seats["bob"].second, 2000);
    // Shows that the bank was told again after the hand and does not just hold the buy-in. A split
    // pot would hand both their 20 back and leave 1000 each, so this line needs draws that give a
    // single winner.
    EXPECT_NE(bank.seats["alice"].second, 1000);
}

TEST_F(HostedTableTest, RelaysChatAndChargedGifts)
{
    bank.giftPrices[37] = 50;
    open();
    sit("alice", 1);
    sit("bob", 2);
    sit("carol", 3);
    sent.clear();
    // The outer spaces and the line break are cut off, while the text between them goes out
    // unchanged, tags included. The second message is blank once trimmed and is not relayed, so
    // three messages make two chats. Dave has no seat but may still chat.
    send("ChatMessage", "alice", { { "message", "  h\xc3\xa9llo <b>all</b>\n" } });
    send("ChatMessage", "alice", { { "message", " \n " } });
    send("ChatMessage", "dave", { { "message", "watching" } });
    auto chats = named("ChatMessage");
    ASSERT_EQ(chats.size(), 2u);
    EXPECT_EQ(chats[0].key, "T1");
    EXPECT_EQ(chats[0].message["playerId"], "alice");
    EXPECT_EQ(chats[0].message["message"], "h\xc3\xa9llo <b>all</b>");
    EXPECT_EQ(chats[1].message["playerId"], "dave");

    // The sender pays the price of 50 from the 9000 left at the bank, not from the stack at the
    // table.
    send("GiftMessage", "alice", { { "giftId", 37 }, { "recipientPlayerId", "bob" } });
    auto gift = last("GiftMessage");
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->message, (json { { "eventName", "GiftMessage" }, { "playerId", "alice" }, { "recipientPlayerId", "bob" }, { "giftId", 37 }, { "tableId", "T1" } }));
    EXPECT_EQ(bank.chips("alice"), 9000 - 50);

    // Everyone seated but the sender receives one, and each is charged for: two recipients at 50
    // make 100.
    send("GiftAllMessage", "bob", { { "giftId", 37 } });
    auto all = last("GiftAllSent");
    ASSERT_TRUE(all);
    EXPECT_EQ(all->message["playerId"], "bob");
    EXPECT_EQ(all->message["recipientPlayerIds"], (json { "alice", "carol" }));
    EXPECT_EQ(bank.chips("bob"), 9000 - 100);

    // Not sent: an unknown gift, a recipient who is not seated, a sender who is not, one who cannot pay.
    bank.addPlayer("frank", 0);
    sent.clear();
    send("GiftMessage", "alice", { { "giftId", 99 }, { "recipientPlayerId", "bob" } });
    send("GiftMessage", "alice", { { "giftId", 37 }, { "recipientPlayerId", "dave" } });
    send("GiftMessage", "dave", { { "giftId", 37 }, { "recipientPlayerId", "bob" } });
    send("GiftAllMessage", "dave", { { "giftId", 37 } });
    EXPECT_TRUE(sent.empty());
    // Still down by the first gift alone: the refused ones cost nothing.
    EXPECT_EQ(bank.chips("alice"), 9000 - 50);
}

TEST_F(HostedTableTest, ClosingGivesBackThePotAndEveryStack)
{
    open();
    sit("alice", 1);
    sit("bob", 2);
    m.advance(1000);
    m.advance(0);
    // The blinds are in the pot by now, so closing has to undo a hand as well as empty two seats.
    hosted->close();
    EXPECT_EQ(bank.chips("alice"), 10000);
    EXPECT_EQ(bank.chips("bob"), 10000);
    // Destroying the table after close() must not pay the stacks out a second time.
    hosted.reset();
    EXPECT_EQ(bank.chips("alice"), 10000);
}

TEST_F(HostedTableTest, SidePotsGoOutSidePotsFirstAndTheMainPotLast)
{
    open();
    sit("alice", 1, 200);
    sit("bob", 2, 500);
    sit("carol", 3, 1000);
    m.advance(1000);
    // All in when allowed; the last one may only call, nobody being left to answer a raise.
    playHand({ { 1, "alice" }, { 2, "bob" }, { 3, "carol" } }, [](const json& req) {
        bool allIn = std::find(req["actions"].begin(), req["actions"].end(), "ALLIN") != req["actions"].end();
        return json { { "action", allIn ? "ALLIN" : "CALL" } };
    });

    // The main pot is contested by all three, the side pot by bob and carol.
    auto collected = named("BettingRoundCompleted").front().message;
    // All the betting happens before the flop, so the first report has the final pots. Three times
    // 200 makes the main pot of 600; bob and carol match another 300 each, which makes the side
    // pot 600 as well. Carol's other 500 cannot be matched and are in neither.
    EXPECT_EQ(collected["potValue"], "600");
    ASSERT_EQ(collected["splitPots"].size(), 1u);
    EXPECT_EQ(collected["splitPots"][0]["total"], "600");
    EXPECT_EQ(collected["splitPots"][0]["playersInPot"], (json { { { "seat", { { "number", 2 } } } }, { { "seat", { { "number", 3 } } } } }));

    // The side pot is paid first, the main pot last; each adds up to what went in.
    const auto pots = last("GameRoundWinners")->message["pots"];
    ASSERT_EQ(pots.size(), 2u);
    for (const auto& winner : pots[0]["winners"])
        EXPECT_TRUE(winner == 2 || winner == 3);
    for (const auto& pot : pots) {
        // The value is one winner's share, so it is multiplied by the number of winners. The bound
        // of 599 leaves room for a share that was rounded down.
        auto paid = std::stoll(pot["value"].get<std::string>()) * static_cast<std::int64_t>(pot["winners"].size());
        EXPECT_GE(paid, 599);
        EXPECT_LE(paid, 600);
    }
    EXPECT_EQ(last("GameRoundShowHands")->message["hands"].size(), 3u);
    for (const char* p : { "alice", "bob", "carol" })
        send("UnseatPlayer", p);
    EXPECT_EQ(bank.chips("alice") + bank.chips("bob") + bank.chips("carol"), 30000);
}

TEST_F(HostedTableTest, AWinnerWithoutShowdownMayShowHisCardsOnce)
{
    open();
    sit("alice", 2);
    sit("bob", 6);
    m.advance(1000);
    m.advance(0);
    // Alice, the dealer, folds: bob wins uncontested and shows his hand before the next one.
    ASSERT_EQ(last("GameActionRequired")->message["seatNumber"], 2);
    send("GameRoundAction", "alice", { { "action", "FOLD" }, { "seatNumber", 2 } });
    // Brings out the result without using up the pause before the next hand, in which the winner
    // may still show his cards.
    m.advance(0);
    ASSERT_TRUE(last("GameRoundWinners"));
    // Alice names bob's seat, but a player can show no seat other than his own.
    send("ShowHand", "alice", { { "seatNumber", 6 } }); // not hers
    EXPECT_FALSE(last("GameRoundShowHands"));
    send("ShowHand", "bob", { { "seatNumber", 6 } });
    auto shown = last("GameRoundShowHands");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->key, "T1");
    EXPECT_EQ(shown->message["hands"]["6"]["cards"].size(), 2u);
    // The message holds the winner's hand alone; what alice folded stays hidden.
    EXPECT_FALSE(shown->message["hands"].contains("2"));
    send("ShowHand", "bob", { { "seatNumber", 6 } });
    // The second request is ignored, so the count stays at one.
    EXPECT_EQ(named("GameRoundShowHands").size(), 1u);
}

TEST_F(HostedTableTest, ASilentSeatedPlayerIsStoodUpWithHisChips)
{
    timing.idleTimeoutMs = 20000;
    // Well below the idle timeout, so that turns can run out for alice several times before she
    // counts as gone.
    timing.actionTimeoutMs = 1000;
    open();
    sit("alice", 2);
    sit("bob", 6);
    // Bob keeps pinging; alice goes quiet and her hands are folded or checked for her.
    for (int t = 0; t < 300 && bank.cashOuts["alice"] == 0; ++t) {
        // A step is 100 ms, so bob pings once every 1000 ms, far inside the idle timeout of 20000.
        // The loop covers 30000 ms at most and stops at alice's first cash-out.
        if (t % 10 == 0)
            send("Ping", "bob", { { "seqNumber", t } });
        m.advance(100);
    }
    // The actions taken for her did not count as a sign of life, while pings alone kept bob
    // seated.
    ASSERT_EQ(bank.cashOuts["alice"], 1);
    EXPECT_EQ(last("PlayerUnseated")->message["playerId"], "alice");
    send("UnseatPlayer", "bob");
    EXPECT_EQ(bank.chips("alice") + bank.chips("bob"), 20000);
}
