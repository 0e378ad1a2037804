#include "localserver/engine/HoldemRound.h"

#include "localserver/dealer/TestCards.h"

#include <gtest/gtest.h>

#include <numeric>

using localserver::Card;
using localserver::Deck;
using localserver::HoldemRound;

using test::cards;

namespace {

// A deck that gives each player (in seat order) the two cards listed for him, then the board.
Deck dealing(const std::vector<std::string>& holes, const std::string& board)
{
    std::vector<Card> top;
    for (int k = 0; k < 2; ++k)
        for (const auto& h : holes)
            top.push_back(cards(h)[static_cast<std::size_t>(k)]);
    for (const auto& c : cards(board))
        top.push_back(c);
    return Deck::stacked(top);
}

std::vector<HoldemRound::Player> players(std::initializer_list<std::pair<int, std::int64_t>> seats)
{
    std::vector<HoldemRound::Player> out;
    for (auto [seat, stack] : seats)
        out.push_back({ seat, "p" + std::to_string(seat), stack });
    return out;
}

std::int64_t stackOf(const HoldemRound& r, int seat)
{
    for (const auto& p : r.players())
        if (p.seat == seat)
            return p.stack;
    return -1;
}

std::vector<std::string> actions(const HoldemRound& r) { return r.allowed().actions; }

using Actions = std::vector<std::string>;

// Runs the streets out while nobody has to act.
void runOut(HoldemRound& r)
{
    while (!r.decided() && r.bettingRoundOver() && r.hasNextStreet())
        r.dealNextStreet();
}

}

TEST(HoldemRound, BlindsAndTheFirstToActFollowTheButton)
{
    struct Case {
        std::vector<int> seats;
        int dealer, small, big, first;
    };
    const Case cases[] = {
        { { 2, 5, 8 }, 8, 2, 5, 8 },
        { { 2, 5, 8 }, 2, 5, 8, 2 },
        { { 1, 3, 4, 9 }, 4, 9, 1, 3 },
        { { 4, 7 }, 4, 4, 7, 4 }, // heads-up: the dealer posts the small blind and acts first
    };
    for (const auto& c : cases) {
        std::vector<HoldemRound::Player> list;
        for (int s : c.seats)
            list.push_back({ s, "p", 1000 });
        HoldemRound r(list, c.dealer, 10, 20, Deck([] { return 0.3; }));
        EXPECT_EQ(r.smallBlindSeat(), c.small);
        EXPECT_EQ(r.bigBlindSeat(), c.big);
        EXPECT_EQ(r.toAct(), c.first);
        EXPECT_EQ(r.bet(c.small), 10);
        EXPECT_EQ(r.bet(c.big), 20);
        EXPECT_EQ(stackOf(r, c.big), 980);
    }
    // After the flop the first live seat after the button opens; heads-up that is the big blind.
    HoldemRound r(players({ { 4, 1000 }, { 7, 1000 } }), 4, 10, 20, Deck([] { return 0.3; }));
    ASSERT_TRUE(r.act(4, "CALL"));
    ASSERT_TRUE(r.act(7, "CHECK"));
    EXPECT_TRUE(r.bettingRoundOver());
    EXPECT_EQ(r.dealNextStreet().size(), 3u);
    EXPECT_EQ(r.toAct(), 7);
    EXPECT_EQ(r.collected(), 40);
}

TEST(HoldemRound, OffersActionsWithRaiseBoundsAndKeepsTheMinimumRaise)
{
    HoldemRound r(players({ { 1, 1000 }, { 2, 1000 }, { 3, 1000 }, { 4, 1000 } }), 1, 10, 20, Deck([] { return 0.1; }));
    // Seat 4 faces the big blind: a raise adds at least the call and one big blind.
    auto a = r.allowed();
    EXPECT_EQ(a.actions, (Actions { "FOLD", "CALL", "RAISE", "ALLIN" }));
    EXPECT_EQ(a.toCall, 20);
    EXPECT_EQ(a.raiseMin, 40);
    EXPECT_EQ(a.raiseMax, 1000);

    // Raising to 80 makes the raise 60; the next raise must be at least that big again.
    auto done = r.act(4, "RAISE", 80);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->action, "RAISE");
    EXPECT_EQ(done->bet, 80);
    EXPECT_EQ(done->betTotal, 80);
    a = r.allowed();
    EXPECT_EQ(r.toAct(), 1);
    EXPECT_EQ(a.actions, (Actions { "FOLD", "CALL", "RERAISE", "ALLIN" }));
    EXPECT_EQ(a.toCall, 80);
    EXPECT_EQ(a.raiseMin, 140);

    // The client always says RAISE, also when the offer reads RERAISE.
    done = r.act(1, "RAISE", 140);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->betTotal, 140);
    // The small blind calls what is left to call.
    done = r.act(2, "CALL");
    ASSERT_TRUE(done);
    EXPECT_EQ(done->bet, 130);
    EXPECT_EQ(done->betTotal, 140);
    EXPECT_EQ(r.toAct(), 3);
}

TEST(HoldemRound, RefusesWhatIsNotAllowed)
{
    HoldemRound r(players({ { 1, 1000 }, { 2, 1000 }, { 3, 1000 } }), 1, 10, 20, Deck([] { return 0.1; }));
    ASSERT_EQ(r.toAct(), 1);
    struct Case {
        int seat;
        const char* action;
        std::int64_t amount;
    };
    const Case refused[] = {
        { 2, "CALL", 0 },    // not his turn
        { 1, "CHECK", 0 },   // there is a bet to call
        { 1, "RAISE", 39 },  // below the minimum raise
        { 1, "RAISE", 1001 }, // more than he has
        { 1, "BET", 100 },   // no such action
        { 1, "", 0 },
    };
    for (const auto& c : refused)
        EXPECT_FALSE(r.act(c.seat, c.action, c.amount)) << c.action << " " << c.amount;
    EXPECT_EQ(r.toAct(), 1);
    EXPECT_EQ(stackOf(r, 1), 1000);
    // A raise of the whole stack is an all-in.
    auto done = r.act(1, "RAISE", 1000);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->action, "ALLIN");
}

TEST(HoldemRound, TheBigBlindMayCheckOrRaiseWhenEveryoneCalls)
{
    HoldemRound r(players({ { 1, 1000 }, { 2, 1000 }, { 3, 1000 } }), 1, 10, 20, Deck([] { return 0.1; }));
    ASSERT_TRUE(r.act(1, "CALL"));
    ASSERT_TRUE(r.act(2, "CALL"));
    ASSERT_EQ(r.toAct(), 3);
    EXPECT_EQ(actions(r), (Actions { "FOLD", "CHECK", "RAISE", "ALLIN" }));
    ASSERT_TRUE(r.act(3, "CHECK"));
    EXPECT_TRUE(r.bettingRoundOver());
}

TEST(HoldemRound, AShortAllInDoesNotReopenTheBetting)
{
    // Seat 2 has 150; the others 1000. Dealer 3: blinds from seats 1 and 2.
    HoldemRound r(players({ { 1, 1000 }, { 2, 150 }, { 3, 1000 } }), 3, 10, 20, Deck([] { return 0.1; }));
    ASSERT_TRUE(r.act(3, "CALL"));
    ASSERT_TRUE(r.act(1, "CALL"));
    ASSERT_TRUE(r.act(2, "CHECK"));
    r.dealNextStreet();
    ASSERT_EQ(r.toAct(), 1);
    ASSERT_TRUE(r.act(1, "RAISE", 100));
    auto allIn = r.act(2, "ALLIN"); // 130: only 30 more than the bet
    ASSERT_TRUE(allIn);
    EXPECT_EQ(allIn->betTotal, 130);
    // Seat 3 has not acted yet: he may still raise.
    EXPECT_EQ(actions(r), (Actions { "FOLD", "CALL", "RERAISE", "ALLIN" }));
    ASSERT_TRUE(r.act(3, "CALL"));
    // Seat 1 already acted on the last full bet: he may call or fold, not raise.
    ASSERT_EQ(r.toAct(), 1);
    EXPECT_EQ(actions(r), (Actions { "FOLD", "CALL" }));
    ASSERT_TRUE(r.act(1, "CALL"));
    EXPECT_TRUE(r.bettingRoundOver());
}

TEST(HoldemRound, SidePotsGoToTheBestHandEachCanWin)
{
    // Seat 1 (100) holds aces, seat 2 (300) kings, seat 3 (500) the worst hand.
    HoldemRound r(players({ { 1, 100 }, { 2, 300 }, { 3, 500 } }), 3, 10, 20,
        dealing({ "As Ad", "Ks Kd", "7c 2h" }, "3s 8d 9h Jc 4c"));
    ASSERT_TRUE(r.act(3, "ALLIN"));
    ASSERT_TRUE(r.act(1, "ALLIN"));
    ASSERT_TRUE(r.act(2, "ALLIN"));
    EXPECT_TRUE(r.bettingRoundOver());

    auto pots = r.pots();
    ASSERT_EQ(pots.size(), 3u);
    EXPECT_EQ(pots[0].total, 300);
    EXPECT_EQ(pots[0].eligible, (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(pots[1].total, 400);
    EXPECT_EQ(pots[1].eligible, (std::vector<int> { 2, 3 }));
    EXPECT_EQ(pots[2].total, 200); // seat 3's uncalled chips come back to him
    EXPECT_EQ(pots[2].eligible, (std::vector<int> { 3 }));

    runOut(r);
    EXPECT_EQ(r.board().size(), 5u);
    EXPECT_TRUE(r.showdown());
    auto awards = r.settle();
    ASSERT_EQ(awards.size(), 3u);
    EXPECT_EQ(awards[0].winners, (std::vector<int> { 1 }));
    EXPECT_EQ(awards[0].winningText, "with a Pair of Aces");
    EXPECT_EQ(awards[1].winners, (std::vector<int> { 2 }));
    EXPECT_EQ(awards[2].winners, (std::vector<int> { 3 }));
    EXPECT_EQ(stackOf(r, 1), 300);
    EXPECT_EQ(stackOf(r, 2), 400);
    EXPECT_EQ(stackOf(r, 3), 200);
    EXPECT_TRUE(r.settle().empty()); // once only
}

TEST(HoldemRound, FoldedChipsStayInThePotAndATieSplitsWithTheOddChipAfterTheButton)
{
    // Blinds 5 and 10; the small blind folds, the dealer and the big blind play the board.
    HoldemRound r(players({ { 1, 1000 }, { 2, 1000 }, { 3, 1000 } }), 1, 5, 10,
        dealing({ "2c 3d", "4c 5d", "2d 3c" }, "Ah Kh Qh Jh Th"));
    ASSERT_TRUE(r.act(1, "CALL"));
    ASSERT_TRUE(r.act(2, "FOLD"));
    ASSERT_TRUE(r.act(3, "CHECK"));
    for (int street = 0; street < 3; ++street) {
        r.dealNextStreet();
        ASSERT_TRUE(r.act(3, "CHECK"));
        ASSERT_TRUE(r.act(1, "CHECK"));
    }
    auto pots = r.pots();
    ASSERT_EQ(pots.size(), 1u);
    EXPECT_EQ(pots[0].total, 25);
    EXPECT_EQ(pots[0].eligible, (std::vector<int> { 1, 3 }));
    auto awards = r.settle();
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(awards[0].winners, (std::vector<int> { 3, 1 }));
    EXPECT_EQ(awards[0].perWinner, 12);
    EXPECT_EQ(awards[0].winningText, "with a Royal Flush");
    EXPECT_EQ(stackOf(r, 3), 990 + 13);
    EXPECT_EQ(stackOf(r, 1), 990 + 12);
    EXPECT_EQ(stackOf(r, 2), 995);
}

TEST(HoldemRound, EveryoneFoldingToOnePlayerDecidesTheHand)
{
    HoldemRound r(players({ { 1, 1000 }, { 2, 1000 }, { 3, 1000 } }), 1, 10, 20, Deck([] { return 0.7; }));
    ASSERT_TRUE(r.act(1, "FOLD"));
    ASSERT_TRUE(r.act(2, "FOLD"));
    EXPECT_TRUE(r.decided());
    EXPECT_FALSE(r.toAct());
    EXPECT_FALSE(r.showdown());
    auto awards = r.settle();
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(awards[0].winners, (std::vector<int> { 3 }));
    EXPECT_EQ(awards[0].perWinner, 30);
    EXPECT_EQ(awards[0].winningText, "uncontested");
    EXPECT_EQ(stackOf(r, 3), 1010);
}

TEST(HoldemRound, APlayerWhoLeavesFoldsInOrOutOfTurn)
{
    HoldemRound r(players({ { 1, 1000 }, { 2, 1000 }, { 3, 1000 }, { 4, 1000 } }), 1, 10, 20, Deck([] { return 0.2; }));
    ASSERT_EQ(r.toAct(), 4);
    // Out of turn: seat 2 (the small blind) goes; his blind stays in the pot.
    auto done = r.fold(2);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->action, "FOLD");
    EXPECT_EQ(r.toAct(), 4);
    EXPECT_FALSE(r.fold(2));
    // In turn: the turn passes on.
    ASSERT_TRUE(r.fold(4));
    EXPECT_EQ(r.toAct(), 1);
    EXPECT_FALSE(r.fold(9));
    ASSERT_TRUE(r.act(1, "CALL"));
    ASSERT_TRUE(r.act(3, "CHECK"));
    EXPECT_EQ(r.pots()[0].total, 50);
}

TEST(HoldemRound, CallingOffHeadsUpAllInRunsTheBoardOutAndChipsAreKept)
{
    HoldemRound r(players({ { 3, 400 }, { 6, 250 } }), 3, 10, 20, Deck([] { return 0.42; }));
    ASSERT_TRUE(r.act(3, "ALLIN"));
    // Only the call, or the fold: seat 6 cannot put in more than he has.
    EXPECT_EQ(actions(r), (Actions { "FOLD", "ALLIN" }));
    ASSERT_TRUE(r.act(6, "ALLIN"));
    runOut(r);
    EXPECT_EQ(r.board().size(), 5u);
    r.settle();
    EXPECT_EQ(stackOf(r, 3) + stackOf(r, 6), 650);
    EXPECT_GE(stackOf(r, 3), 150); // the 150 nobody called always comes back
}

TEST(HoldemRound, AnAbandonedHandGivesEveryoneBackWhatHePutIn)
{
    HoldemRound r(players({ { 1, 500 }, { 2, 500 } }), 1, 10, 20, Deck([] { return 0.5; }));
    ASSERT_TRUE(r.act(1, "RAISE", 100));
    r.abandon();
    EXPECT_EQ(stackOf(r, 1), 500);
    EXPECT_EQ(stackOf(r, 2), 500);
}
