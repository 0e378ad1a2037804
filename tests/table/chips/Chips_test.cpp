#include "ChipsFixture.h"

#include "table/Seat.h"

using namespace pelorax;
using nlohmann::json;
using test::ChipsFixture;

namespace {

using ChipsQueue = ChipsFixture;
using ChipsBlinds = ChipsFixture;
using ChipsCollection = ChipsFixture;
using ChipsPayment = ChipsFixture;

json splitPot(const std::string& total, std::vector<int> seats)
{
    json players = json::array();
    for (int s : seats)
        players.push_back({ { "seat", { { "number", s } } } });
    return { { "total", total }, { "playersInPot", players } };
}

}

TEST_F(ChipsQueue, EventsDuringAnAnimationWaitForItsStackingAndStepsWithoutAnimationRunInOneGo)
{
    // Idle: a step without animation runs inside the delivery of its event.
    act(3, "CHECK");
    EXPECT_TRUE(idle());

    act(3, "CALL", "20", "20");
    EXPECT_TRUE(chips->messageProcessing());
    act(4, "CHECK");
    app.fire(HouseEvent::BETTINGROUND_NEW, json::object());
    act(5, "RAISE", "60", "60");
    EXPECT_EQ(chips->queued(), 3u);

    // The flight (0.3 s) and the stacking (0.3 s) of the first bet hold the others back.
    app.advance(500);
    EXPECT_EQ(chips->queued(), 3u);
    EXPECT_FALSE(bet(5).visible());
    app.advance(200);
    // Then the check and the new betting round pass at once and the raise starts.
    EXPECT_EQ(chips->queued(), 0u);
    EXPECT_TRUE(chips->messageProcessing());
    EXPECT_TRUE(bet(5).visible());
    EXPECT_EQ(bet(5).getChipCount(), 60);
    settle();
    EXPECT_TRUE(idle());
    EXPECT_EQ(chips->getSeatBet(3), 20);
    EXPECT_EQ(chips->getSeatBet(5), 60);
    EXPECT_EQ(chips->getSeatBet(0), 0);
    EXPECT_EQ(chips->getSeatBet(10), 0);
}

TEST_F(ChipsQueue, AFlightGivesEachPictureItsShareOfTheTimeAndEndsWithTheLast)
{
    // 1234 is six chips; the i-th arrives after 0.3 * (i + 1) / 6 s.
    act(3, "CALL", "1234", "1234");
    auto& stack = bet(3);
    auto origin = Chips::chipOrigins[2];
    ASSERT_EQ(picturesOnLayer(), 6);
    for (auto& c : chips->children())
        if (!std::dynamic_pointer_cast<ChipStack>(c)) {
            EXPECT_DOUBLE_EQ(c->x(), origin.x);
            EXPECT_DOUBLE_EQ(c->alpha(), 0);
        }
    std::vector<std::size_t> arrived;
    for (int t = 0; t < 12; ++t) {
        app.frames(1);
        arrived.push_back(stack.chipStack().size());
    }
    // At 30 frames a second: 0.05 s is frame 2, 0.1 s frame 3 or 4, ..., 0.3 s frame 9 or 10.
    EXPECT_EQ(arrived[0], 0u);
    EXPECT_GE(arrived[1], 1u);
    EXPECT_LT(arrived[4], 6u);
    EXPECT_EQ(arrived[10], 6u);
    for (std::size_t i = 1; i < arrived.size(); ++i)
        EXPECT_GE(arrived[i], arrived[i - 1]);
    // The pictures faded in over 0.2 s, then settled into a column on the stack.
    settle();
    ASSERT_EQ(stack.chipStack().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(stack.chipStack()[i]->alpha(), 1);
        EXPECT_DOUBLE_EQ(stack.chipStack()[i]->x(), stack.x());
        EXPECT_DOUBLE_EQ(stack.chipStack()[i]->y(), stack.y() - 3.0 * static_cast<double>(i));
    }
}

TEST_F(ChipsQueue, BetsWithoutPicturesAndBeyondTenChips)
{
    act(2, "CALL", "0", "40"); // no pictures; the stack still shows the total
    EXPECT_EQ(picturesOnLayer(), 0);
    settle();
    EXPECT_TRUE(idle());
    EXPECT_EQ(bet(2).getChipCount(), 40);
    EXPECT_TRUE(bet(2).visible());

    act(6, "ALLIN", "9999", "9999");
    EXPECT_EQ(picturesOnLayer(), 10);
    settle();
    EXPECT_EQ(bet(6).chipStack().size(), 10u);
}

TEST_F(ChipsBlinds, TheSeatsAfterTheDealerPostTheBlinds)
{
    struct Case {
        std::vector<int> players;
        int dealer;
        int small, big; // 0: no blind posted
    };
    const Case cases[] = {
        { { 2, 5, 8 }, 8, 2, 5 },
        { { 2, 5, 8 }, 2, 5, 8 },
        { { 4, 7 }, 4, 4, 7 }, // heads-up: the dealer posts the small blind
        { { 6 }, 6, 6, 6 },    // alone: the dealer posts both
        { { 2, 5, 8 }, 9, 0, 0 }, // the dealer is not in the hand
        { {}, 3, 0, 0 },
    };
    for (auto& c : cases) {
        json players = json::array();
        std::vector<std::tuple<int, std::string, std::string>> seated;
        for (int s : c.players) {
            players.push_back({ { "seat", s }, { "id", "p" + std::to_string(s) }, { "chips", "15" } });
            seated.emplace_back(s, "p" + std::to_string(s), "15");
        }
        app.announce(seated);
        app.fire(HouseEvent::GAMEROUND_NEW, { { "dealer", c.dealer }, { "players", players }, { "blinds", { { "small", "10" }, { "big", "20" } } } });
        settle();
        ASSERT_TRUE(idle()) << "dealer " << c.dealer;
        for (int s = 1; s <= 9; ++s) {
            ChipAmount expected = s == c.big ? 20 : s == c.small ? 10 : 0;
            EXPECT_EQ(bet(s).visible(), expected > 0) << "seat " << s << ", dealer " << c.dealer;
            if (expected > 0) {
                EXPECT_EQ(bet(s).getChipCount(), expected) << "seat " << s << ", dealer " << c.dealer;
            }
        }
        // Seats showing 15 chips: the big blind leaves 0, never less.
        if (c.big) {
            EXPECT_EQ(app.seat(c.big).getChips(), 0);
        }
        if (c.small && c.small != c.big) {
            EXPECT_EQ(app.seat(c.small).getChips(), 5);
        }
        app.fire(HouseEvent::GAMEROUND_COMPLETED, json::object());
        for (int s = 1; s <= 9; ++s)
            bet(s).setChipCount(0);
    }
}

TEST_F(ChipsCollection, BetsFlyIntoTheMainPotAndTheNewSidePotsWithCountedFlights)
{
    act(2, "CALL", "100", "100");
    act(5, "ALLIN", "300", "300");
    act(8, "CALL", "300", "300");
    settle();

    app.fire(HouseEvent::BETTINGROUND_COMPLETED,
        { { "splitPots", json::array({ splitPot("600", { 5, 8 }) }) }, { "potValue", "700" } });
    // Three bets to the main pot, and seats 5 and 8 each send half of side pot 1.
    EXPECT_EQ(chips->animationCounter(), 5);
    EXPECT_TRUE(chips->splitPot(1)->visible());
    EXPECT_EQ(chips->splitPot(1)->getChipCount(), 600);
    EXPECT_EQ(chips->splitChips(1)[4]->getChipCount(), 300);
    EXPECT_TRUE(chips->splitChips(1)[4]->visible());
    EXPECT_FALSE(chips->splitChips(1)[1]->visible()); // seat 2 is not in the side pot
    EXPECT_FALSE(bet(2).visible());
    EXPECT_EQ(bet(2).getChipCount(), 0);
    app.advance(600);
    EXPECT_TRUE(chips->messageProcessing());
    app.advance(200); // every flight (0.7 s) has ended: the stacking runs
    EXPECT_EQ(chips->animationCounter(), 0);
    settle();
    EXPECT_TRUE(idle());
    EXPECT_EQ(chips->chipPot()->getChipCount(), 700);
    EXPECT_TRUE(chips->chipPot()->visible());
    EXPECT_FALSE(chips->splitChips(1)[4]->visible());
    EXPECT_LE(chips->chipPot()->chipStack().size(), 10u);

    // The list grows from one to three: the second shows on side pot 2, the third nowhere.
    act(8, "RAISE", "50", "50");
    settle();
    app.fire(HouseEvent::BETTINGROUND_COMPLETED,
        { { "splitPots", json::array({ splitPot("600", { 5, 8 }), splitPot("200", { 2, 8 }), splitPot("90", { 8 }) }) },
            { "potValue", "750" } });
    EXPECT_EQ(chips->animationCounter(), 2); // the bet, and seat 8's share of side pot 2
    EXPECT_EQ(chips->splitPot(2)->getChipCount(), 200);
    EXPECT_EQ(chips->splitChips(2)[7]->getChipCount(), 100);
    settle();
    EXPECT_TRUE(idle());
    EXPECT_EQ(chips->chipPot()->getChipCount(), 750);
}

TEST_F(ChipsCollection, NoBetsOrOnlyAmountsWithoutPicturesEndAtOnce)
{
    chips->chipPot()->setChipCount(500);
    app.fire(HouseEvent::BETTINGROUND_COMPLETED, { { "potValue", "900" } });
    EXPECT_TRUE(idle());
    EXPECT_EQ(chips->chipPot()->getChipCount(), 500); // no bets: the pot keeps its amount

    // Joined in mid-hand: bets as amounts only; nothing flies, the pot takes potValue.
    json bets = json::array({ "0", "40", "0", "0", "80" });
    app.fire(HouseEvent::TABLE_RECEIVED, { { "gameTable", { { "gameRound", { { "pot", "120" }, { "playerBets", bets } } } } } });
    EXPECT_EQ(bet(2).getChipCount(), 40);
    EXPECT_TRUE(bet(5).visible());
    EXPECT_EQ(chips->chipPot()->getChipCount(), 120);
    app.fire(HouseEvent::BETTINGROUND_COMPLETED, { { "potValue", "240" } });
    EXPECT_EQ(chips->animationCounter(), 0);
    settle();
    EXPECT_TRUE(idle());
    EXPECT_EQ(chips->chipPot()->getChipCount(), 240);
    EXPECT_EQ(picturesOnLayer(), 0);
}

TEST_F(ChipsPayment, APotIsSplitBetweenItsWinners)
{
    struct Case {
        int pictures;
        std::vector<int> winners;
        int flying;           // pictures flying to each winner
        std::vector<int> events;
    };
    const Case cases[] = {
        { 7, { 3, 6 }, 3, { 3, 6 } },
        { 1, { 3, 6 }, 0, { 3, 6 } }, // nothing flies, both winners are named
        { 0, { 3 }, 0, {} },          // a pot without pictures names nobody
        { 4, {}, 0, {} },             // a pot without winners pays nothing
        { 5, { 4, 11 }, 5, { 4 } },   // a winner that is no seat is passed over
    };
    for (auto& c : cases) {
        winnerEvents.clear();
        fill(*chips->chipPot(), c.pictures, "700");
        app.fire(HouseEvent::GAMEROUND_WINNERS, { { "pots", json::array({ { { "value", "700" }, { "winners", c.winners } } }) } });
        EXPECT_EQ(winnerEvents, c.events) << c.pictures << " pictures";
        EXPECT_EQ(picturesOnLayer(), c.flying * static_cast<int>(c.events.size())) << c.pictures << " pictures";
        EXPECT_FALSE(chips->chipPot()->visible());
        app.advance(1000); // 0.9 s flights; the pictures vanish on arrival
        EXPECT_TRUE(idle()) << c.pictures << " pictures";
        EXPECT_EQ(picturesOnLayer(), 0);
    }
}

TEST_F(ChipsPayment, PotsArePaidFromTheStacksInTheirOrder)
{
    // The main pot holds chips and four pots are listed: the last from the main pot, the
    // first from side pot 1, the second from side pot 2, the third not at all.
    fill(*chips->chipPot(), 2, "100");
    fill(*chips->splitPot(1), 2, "200");
    fill(*chips->splitPot(2), 2, "300");
    json pots = json::array();
    for (int w : { 1, 2, 3, 4 })
        pots.push_back({ { "value", "10" }, { "winners", { w } } });
    app.fire(HouseEvent::GAMEROUND_WINNERS, { { "pots", pots } });
    EXPECT_EQ(winnerEvents, std::vector<int>({ 4 }));
    app.advance(1000);
    EXPECT_EQ(winnerEvents, std::vector<int>({ 4, 1 }));
    app.advance(1000);
    EXPECT_EQ(winnerEvents, std::vector<int>({ 4, 1, 2 }));
    settle();
    EXPECT_TRUE(idle());

    // With the main pot at 0 and one pot, side pot 1 pays it.
    winnerEvents.clear();
    fill(*chips->splitPot(1), 3, "200");
    app.fire(HouseEvent::GAMEROUND_WINNERS, { { "pots", json::array({ { { "value", "200" }, { "winners", { 9 } } } }) } });
    EXPECT_EQ(winnerEvents, std::vector<int>({ 9 }));
    settle();
    EXPECT_TRUE(idle());
    EXPECT_FALSE(chips->chipPot()->visible());
}

TEST_F(ChipsQueue, MessagesThatHoldNothingUsableNeverStallTheQueue)
{
    const json odd[] = {
        json::object(),
        { { "players", "nobody" }, { "dealer", "x" } },
        { { "pots", json::array({ json::object(), { { "winners", "all" } } }) } },
        { { "splitPots", 3 }, { "potValue", "lots" } },
        { { "seatNumber", 42 }, { "action", "RAISE" }, { "bet", "10" }, { "betTotal", "10" } },
        { { "gameTable", { { "gameRound", { { "pot", {} }, { "playerBets", "none" } } } } } },
    };
    for (auto type : { HouseEvent::GAMEROUND_NEW, HouseEvent::GAMEROUND_WINNERS, HouseEvent::BETTINGROUND_COMPLETED,
             HouseEvent::PLAYER_ACTION, HouseEvent::TABLE_RECEIVED, HouseEvent::GAMEROUND_COMPLETED })
        for (auto& data : odd)
            app.fire(type, data);
    settle();
    EXPECT_TRUE(idle());
    // And the layer still plays a bet afterwards.
    act(1, "CALL", "30", "30");
    settle();
    EXPECT_EQ(bet(1).chipStack().size(), 2u);
}
