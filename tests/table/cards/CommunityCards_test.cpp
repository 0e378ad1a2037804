/*
 * Drives the table's card display through the events a hand would bring and checks what then lies
 * on the table. The fixture joins a table, the tests fire house events into the app, and time
 * moves only when a test calls advance() or frames(), so the place, size, turn and visibility of a
 * card can be checked at a known moment. Hole cards are addressed by seat and card, board cards by
 * their place in comCardDeck(). Tests that need a local player set the seat before starting the
 * hand, since that decides whose pair turns up.
 */
#include "support/TableApp.h"
#include "table/cards/CardLocation.h"
#include "table/cards/CommunityCards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pelorax;
using nlohmann::json;
using test::TableApp;

namespace {

json card(const std::string& value, const std::string& suit) { return { { "value", value }, { "suit", suit } }; }

struct CardsTest : ::testing::Test {
    TableApp app;
    CommunityCards* cards { nullptr };

    void SetUp() override
    {
        app.setLocal("me", "5000");
        app.join();
        cards = app.screen()->getChildByName<CommunityCards>("communityCards").get();
        ASSERT_TRUE(cards);
    }
    void seatLocal(int seat) { app.local().setSeatNumber(seat); }
    // Deals to the given seats in list order, with the first seat as dealer. The list must not be
    // empty, because front() is read from it.
    void newHand(const std::vector<int>& seats)
    {
        json players = json::array();
        for (int s : seats)
            players.push_back({ { "seat", s }, { "id", "p" + std::to_string(s) }, { "chips", "1000" } });
        app.fire(HouseEvent::GAMEROUND_NEW, { { "dealer", seats.front() }, { "players", players }, { "blinds", { { "small", "0" }, { "big", "0" } } } });
    }
    platform::MovieClip& hole(int seat, int which) { return *cards->card(seat, which); }
    double rot(platform::DisplayObject& c, const char* faceName) { return CommunityCards::face(c, faceName)->rotationY(); }
    // A card is two faces turned about the vertical axis. Face down, the back is at 0 and the
    // front is edge-on at 90; face up, the front has reached 180 and the back is edge-on.
    bool shownFaceUp(platform::DisplayObject& c) { return rot(c, "CardFront") == 180; }
    // Alpha counts as well as visible(), because a folded card fades to alpha 0 and would
    // otherwise still be counted if its visible flag stayed on.
    int visibleHoleCards()
    {
        int n = 0;
        for (int s = 1; s <= 9; ++s)
            for (int w = 0; w < 2; ++w)
                n += hole(s, w).visible() && hole(s, w).alpha() > 0 ? 1 : 0;
        return n;
    }
};

}

// An id is the value's short form followed by the suit's initial. The ace is a lower-case "a" and
// the ten is "10", so an id can have three characters. Lower-case names, an unknown suit, a
// numeric value or something that is not an object all give an empty id.
TEST(CardCodec, CardObjectsBecomeTheIdsOfTheDeck)
{
    struct Case {
        json card;
        std::string id;
    };
    const Case cases[] = {
        { card("TEN", "CLUB"), "10C" },
        { card("ACE", "DIAMOND"), "aD" },
        { card("ACE", "SPADE"), "aS" },
        { card("KING", "HEART"), "KH" },
        { card("TWO", "SPADE"), "2S" },
        { card("JACK", "CLUB"), "JC" },
        { card("ten", "CLUB"), "" },
        { card("TEN", "STAR"), "" },
        { { { "value", 10 }, { "suit", "CLUB" } }, "" },
        { json::array(), "" },
    };
    for (auto& c : cases)
        EXPECT_EQ(CommunityCards::getCardId(c.card), c.id) << c.card.dump();
}

TEST_F(CardsTest, NinePlayersAreDealtFirstCardsThenSecondCardsInListOrderOneEveryQuarterSecond)
{
    seatLocal(5);
    const std::vector<int> order { 5, 1, 9, 2, 8, 3, 7, 4, 6 };
    newHand(order);
    app.fire(HouseEvent::GAMEROUND_HAND_DEALT, { { "hand", { { "cards", { card("ACE", "SPADE"), card("KING", "HEART") } } } } });

    // Record the frame on which each card shows.
    std::vector<std::pair<int, int>> dealt; // (seat, card)
    std::vector<int> frameOf;
    std::vector<bool> seen(18, false);
    auto look = [&](int frame) {
        for (int s = 1; s <= 9; ++s)
            for (int w = 0; w < 2; ++w) {
                // Two slots a seat: seat 5's second card is (5 - 1) * 2 + 1 = 9, and seat 9's
                // second card takes the last slot, 17.
                auto i = static_cast<std::size_t>((s - 1) * 2 + w);
                if (!seen[i] && hole(s, w).visible()) {
                    seen[i] = true;
                    dealt.emplace_back(s, w);
                    frameOf.push_back(frame);
                }
            }
    };
    look(0);
    // The last of 18 cards is due on frame 17 * 8 = 136, so 160 leaves some slack and still ends
    // the loop if the deal stalls.
    for (int f = 1; f <= 160 && dealt.size() < 18; ++f) {
        app.frames(1);
        look(f);
    }
    ASSERT_EQ(dealt.size(), 18u);
    for (std::size_t k = 0; k < 18; ++k) {
        // The list is walked twice: card 0 and card 9 both belong to order[0], seat 5, as its
        // first and second card.
        EXPECT_EQ(dealt[k].first, order[k % 9]) << "card " << k;
        EXPECT_EQ(dealt[k].second, k < 9 ? 0 : 1) << "card " << k;
    }
    // One card every 0.25 s: at 30 frames a second a card lands on the 8th frame after it left.
    for (std::size_t k = 1; k < 18; ++k)
        EXPECT_EQ(frameOf[k] - frameOf[k - 1], 8) << "card " << k;
    EXPECT_EQ(frameOf[0], 0); // the first leaves inside the delivery of the new hand

    // Dealt cards lie small, face down, at their dealt places.
    app.frames(7);
    auto& first = hole(1, 0);
    // tweenArray is indexed from zero by seat and then by card, so seat 1 is row 0 and seat 5 is
    // row 4.
    EXPECT_DOUBLE_EQ(first.x(), CommunityCards::tweenArray[0][0].dealt.x);
    EXPECT_DOUBLE_EQ(first.y(), CommunityCards::tweenArray[0][0].dealt.y);
    EXPECT_DOUBLE_EQ(first.scaleX(), CommunityCards::kDealtScale);
    EXPECT_EQ(rot(first, "CardBack"), 0);
    EXPECT_EQ(rot(first, "CardFront"), 90);

    // Then the local pair turns up at its shown place, the others stay down.
    app.advance(1200);
    for (int w = 0; w < 2; ++w) {
        auto& mine = hole(5, w);
        EXPECT_DOUBLE_EQ(mine.x(), CommunityCards::tweenArray[4][static_cast<std::size_t>(w)].shown.x);
        EXPECT_DOUBLE_EQ(mine.scaleX(), 1);
        EXPECT_EQ(rot(mine, "CardBack"), 90);
        EXPECT_TRUE(shownFaceUp(mine));
    }
    EXPECT_EQ(CommunityCards::shownId(hole(5, 0)), "aS");
    EXPECT_EQ(CommunityCards::shownId(hole(5, 1)), "KH");
    EXPECT_FALSE(shownFaceUp(hole(1, 0)));
}

TEST_F(CardsTest, AWatcherSeesTheDealButNoHandTurnsUp)
{
    // No local seat is set here, so three seats with two cards each must give six cards, all face
    // down.
    newHand({ 5, 1, 9 });
    app.advance(2500);
    EXPECT_EQ(visibleHoleCards(), 6);
    for (int s : { 5, 1, 9 })
        EXPECT_FALSE(shownFaceUp(hole(s, 0)));
}

TEST_F(CardsTest, TheShowdownTurnsUpTheOtherListedHandsAndLeavesTheLocalPairAlone)
{
    seatLocal(5);
    newHand({ 5, 2, 7 });
    app.fire(HouseEvent::GAMEROUND_HAND_DEALT, { { "hand", { { "cards", { card("ACE", "SPADE"), card("KING", "HEART") } } } } });
    app.advance(3000);
    json hands = json::object();
    // Seat 5 is listed with other cards than it was dealt, so a showdown that touched the local
    // pair would change its id from "aS". Seat 7 is left out and must stay face down.
    hands["5"] = { { "cards", { card("TWO", "CLUB"), card("THREE", "CLUB") } } };
    hands["2"] = { { "cards", { card("TEN", "DIAMOND"), card("QUEEN", "SPADE") } } };
    app.fire(HouseEvent::GAMEROUND_HAND_SHOWN, { { "hands", hands } });
    app.advance(1200);
    EXPECT_EQ(CommunityCards::shownId(hole(2, 0)), "10D");
    EXPECT_EQ(CommunityCards::shownId(hole(2, 1)), "QS");
    EXPECT_TRUE(shownFaceUp(hole(2, 1)));
    EXPECT_DOUBLE_EQ(hole(2, 1).x(), CommunityCards::tweenArray[1][1].shown.x);
    EXPECT_EQ(CommunityCards::shownId(hole(5, 0)), "aS");
    EXPECT_FALSE(shownFaceUp(hole(7, 0)));
}

TEST_F(CardsTest, TheLocalFoldDimsThePairWhereItLiesAndAnotherFoldSendsItBack)
{
    seatLocal(5);
    newHand({ 5, 2 });
    app.advance(2000);
    // Taken once the deal has settled, so that any later change of x could only come from the
    // fold.
    auto x = hole(5, 0).x();
    app.fire(HouseEvent::PLAYER_ACTION, { { "seatNumber", 5 }, { "action", "FOLD" } });
    app.fire(HouseEvent::PLAYER_ACTION, { { "seatNumber", 2 }, { "action", "FOLD" } });
    app.fire(HouseEvent::PLAYER_ACTION, { { "seatNumber", 7 }, { "action", "CALL" } }); // not a fold: ignored
    app.advance(700);
    EXPECT_FALSE(hole(5, 0).filters().empty());
    EXPECT_DOUBLE_EQ(hole(5, 0).x(), x);
    EXPECT_DOUBLE_EQ(hole(5, 0).alpha(), 1);
    for (int w = 0; w < 2; ++w) {
        auto& gone = hole(2, w);
        EXPECT_DOUBLE_EQ(gone.alpha(), 0);
        EXPECT_DOUBLE_EQ(gone.scaleX(), 0);
        EXPECT_DOUBLE_EQ(gone.x(), CommunityCards::dealOrigin.x);
        EXPECT_DOUBLE_EQ(gone.y(), CommunityCards::dealOrigin.y);
    }
    // The next reset clears the folded look.
    app.fire(HouseEvent::GAMEROUND_COMPLETED, json::object());
    // Checked without moving the clock: the reset is finished when the event has been delivered.
    EXPECT_TRUE(hole(5, 0).filters().empty());
    EXPECT_FALSE(hole(5, 0).visible());
}

TEST_F(CardsTest, NoCardComesBackAfterItsHandOrItsPlayerIsDone)
{
    seatLocal(9);
    // A fold and a stand-up while the deal is still under way: those seats get no second card.
    newHand({ 1, 2, 3, 4, 9 });
    // By 300 ms, nine frames, only the cards due on frames 0 and 8 have left. Seat 1 therefore
    // folds holding one card, and seat 3 stands up before its first.
    app.advance(300);
    app.fire(HouseEvent::PLAYER_ACTION, { { "seatNumber", 1 }, { "action", "FOLD" } });
    app.fire(HouseEvent::TABLE_STANDUP, { { "seatNumber", 3 }, { "playerId", "p3" } });
    app.advance(4000);
    for (int s : { 1, 3 })
        for (int w = 0; w < 2; ++w)
            EXPECT_DOUBLE_EQ(hole(s, w).alpha() * hole(s, w).scaleX() * (hole(s, w).visible() ? 1 : 0), 0) << "seat " << s;
    EXPECT_EQ(visibleHoleCards(), 6); // seats 2, 4 and 9

    // The hand ends in the middle of a deal and of the flop: nothing shows afterwards.
    newHand({ 1, 2, 3, 4, 9 });
    app.fire(HouseEvent::GAMEROUND_FLOP_DEALT, { { "cardCollection", { { "cards", { card("TWO", "CLUB"), card("TEN", "DIAMOND"), card("QUEEN", "SPADE") } } } } });
    // Ten hole cards need 72 frames, about 2.4 s, and the flop about 1.8 s, so both are still
    // running when the hand ends. The 6 s that follow outlast every step that was left.
    app.advance(500);
    app.fire(HouseEvent::GAMEROUND_COMPLETED, json::object());
    app.advance(6000);
    EXPECT_EQ(visibleHoleCards(), 0);
    for (auto& place : cards->comCardDeck())
        EXPECT_FALSE(place->visible());
    // Nor does the local pair turn up after the hand ended.
    EXPECT_FALSE(shownFaceUp(hole(9, 0)));
}

TEST_F(CardsTest, TheFlopTurnsOneCardAfterAnotherAndTheTurnAndRiverFollow)
{
    app.fire(HouseEvent::GAMEROUND_FLOP_DEALT, { { "cardCollection", { { "cards", { card("TWO", "CLUB"), card("TEN", "DIAMOND"), card("QUEEN", "SPADE") } } } } });
    auto& deck = cards->comCardDeck();
    EXPECT_TRUE(deck[0]->visible());
    EXPECT_FALSE(deck[1]->visible());
    // The faces of all three cards are set when the event arrives, although the second is still
    // hidden.
    EXPECT_EQ(CommunityCards::shownId(*deck[1]), "10D");
    app.advance(700); // 0.6 s a card; each step ends on the display update at or after its time
    EXPECT_TRUE(shownFaceUp(*deck[0]));
    EXPECT_EQ(rot(*deck[0], "CardBack"), -90);
    EXPECT_TRUE(deck[1]->visible());
    app.advance(1500);
    EXPECT_TRUE(shownFaceUp(*deck[2]));
    EXPECT_FALSE(deck[3]->visible());

    app.fire(HouseEvent::GAMEROUND_TURN_DEALT, { { "cardCollection", { { "cards", { card("ACE", "HEART") } } } } });
    // Fired straight after the turn. Both cards must be up after 0.8 s, too short for two 0.6 s
    // steps in a row, so they turn side by side.
    app.fire(HouseEvent::GAMEROUND_RIVER_DEALT, { { "cardCollection", { { "cards", { card("NINE", "CLUB") } } } } });
    app.advance(800);
    EXPECT_EQ(CommunityCards::shownId(*deck[3]), "aH");
    EXPECT_TRUE(shownFaceUp(*deck[3]));
    EXPECT_EQ(CommunityCards::shownId(*deck[4]), "9C");
    EXPECT_TRUE(shownFaceUp(*deck[4]));
}

TEST_F(CardsTest, JoiningDuringTheTurnShowsFourBoardCardsAtOnceAndNoHoleCards)
{
    // The table snapshot carries finished ids rather than value and suit objects, and the cards
    // must be up with no time passing, without a turning animation.
    app.fire(HouseEvent::TABLE_RECEIVED,
        { { "gameTable", { { "gameRound", { { "pot", "100" }, { "communityCards", { "aS", "10H", "QD", "3C" } } } } } } });
    auto& deck = cards->comCardDeck();
    const char* ids[] = { "aS", "10H", "QD", "3C" };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(deck[i]->visible());
        EXPECT_TRUE(shownFaceUp(*deck[i]));
        EXPECT_EQ(rot(*deck[i], "CardBack"), -90);
        EXPECT_EQ(CommunityCards::shownId(*deck[i]), ids[i]);
    }
    EXPECT_FALSE(deck[4]->visible());
    EXPECT_EQ(visibleHoleCards(), 0);
    // Each board place sees its faces under a perspective of its own.
    EXPECT_DOUBLE_EQ(CommunityCards::face(*deck[0], "CardFront")->perspectiveProjection().fieldOfView, CardLocation::kFieldOfView);
}
