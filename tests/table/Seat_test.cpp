#include "support/TableApp.h"

#include "lobby/store/BuyChipsMenu.h"
#include "platform/device/NativeAlert.h"
#include "platform/display/TextField.h"
#include "table/BuyinMsgsBasic.h"
#include "table/BuyinMsgsWithPassword.h"
#include "table/HighRollersSlide.h"

#include <gtest/gtest.h>

using namespace pelorax;
using test::TableApp;

namespace {

struct SeatTest : ::testing::Test {
    TableApp app;

    void SetUp() override
    {
        app.setLocal("me", "5000");
        app.join();
    }
    Seat& seat(int n) { return app.seat(n); }
    std::string stack(int n) { return seat(n).getChildByName<platform::TextField>("inGameFund")->text(); }
    std::string state(int n) { return seat(n).getChildByName<platform::MovieClip>("states")->currentLabel(); }
    bool shown(int n, const char* child) { return seat(n).getChildByName(child)->visible(); }
    bool bustOffer() { return app.screen()->getChildByName("lostChips")->visible(); }
    void action(int n, const char* what, const char* bet = "0")
    {
        app.fire(HouseEvent::PLAYER_ACTION, { { "seatNumber", n }, { "action", what }, { "bet", bet }, { "betTotal", bet } });
    }
    template<typename T>
    std::shared_ptr<T> onStage()
    {
        return app.onStage<T>();
    }
};

}

TEST_F(SeatTest, TheAnnouncementFillsTheSeatsWithStacksActivityAndAReservation)
{
    EXPECT_FALSE(seat(2).getPlayerId().has_value());
    EXPECT_EQ(seat(1).getChips(), -1);
    EXPECT_EQ(stack(1), "");

    app.announce({ { 1, "p1", "1500" }, { 3, "p3", "800" } }, { 1 }, 4, 3000);
    EXPECT_TRUE(seat(1).getIsSeated());
    EXPECT_TRUE(seat(1).getIsActive());
    EXPECT_EQ(seat(1).getPlayerId(), "p1");
    EXPECT_EQ(stack(1), "$1.5K");
    EXPECT_TRUE(shown(1, "states"));
    EXPECT_DOUBLE_EQ(seat(1).alpha(), 1);
    // Seated but out of the hand: dimmed and grey, no state display.
    EXPECT_TRUE(seat(3).getIsSeated());
    EXPECT_FALSE(seat(3).getIsActive());
    EXPECT_DOUBLE_EQ(seat(3).alpha(), 0.5);
    EXPECT_FALSE(seat(3).filters().empty());
    EXPECT_FALSE(shown(3, "states"));
    EXPECT_EQ(app.store().getPlayerById("p3")->getSeatNumber(), 3);
    // Empty seats offer the sit control to the standing local player.
    EXPECT_EQ(seat(2).getPlayerId(), "");
    EXPECT_TRUE(shown(2, "sitBtn"));
    EXPECT_FALSE(shown(2, "profileClick"));
    EXPECT_TRUE(shown(1, "profileClick"));

    // Seat 4 is held for reservedtime ms, its sit control disabled meanwhile.
    EXPECT_TRUE(seat(4).isReserved());
    EXPECT_FALSE(seat(4).getChildByName("sitBtn")->mouseEnabled());
    app.advance(2900);
    seat(4).update();
    EXPECT_FALSE(seat(4).getChildByName("sitBtn")->mouseEnabled());
    app.advance(200);
    EXPECT_FALSE(seat(4).isReserved());
    EXPECT_TRUE(seat(4).getChildByName("sitBtn")->mouseEnabled());

    // A reserved seat that the announcement shows occupied shows its player.
    app.announce({ { 4, "p4", "100" } }, {}, 4, 3000);
    EXPECT_FALSE(seat(4).isReserved());
    EXPECT_TRUE(seat(4).getIsSeated());
}

TEST_F(SeatTest, SeatDownAndStandUpWithTheFreedSeatRules)
{
    app.sitDown(2, "p2", "300");
    EXPECT_TRUE(seat(2).getIsSeated());
    EXPECT_EQ(stack(2), "$300");
    EXPECT_FALSE(seat(3).getIsSeated());

    // Standing, the seat another player left is held for 10 s and cannot be taken.
    app.standUp("p2", 2);
    EXPECT_FALSE(seat(2).getIsSeated());
    EXPECT_EQ(seat(2).getChips(), 0);
    EXPECT_EQ(seat(2).getPlayerId(), "");
    EXPECT_TRUE(seat(2).isReserved());
    EXPECT_EQ(app.store().getPlayerById("p2")->getSeatNumber(), 0);
    // A player seated meanwhile clears the marker at once.
    app.sitDown(2, "p5", "200");
    EXPECT_FALSE(seat(2).isReserved());
    app.advance(10000);
    EXPECT_TRUE(seat(2).getIsSeated());

    // Seated, the local player sees the chip-store advert on a freed seat for 10 s; each
    // showing has its own timer and the first to end hides it.
    app.sitDown(7, "me", "1000");
    EXPECT_FALSE(shown(3, "sitBtn"));
    app.standUp("p5", 2);
    EXPECT_TRUE(seat(2).isAdvertShown());
    EXPECT_FALSE(seat(2).isReserved());
    app.advance(5000);
    app.sitDown(2, "p6", "50");
    EXPECT_FALSE(seat(2).isAdvertShown());
    app.standUp("p6", 2);
    EXPECT_TRUE(seat(2).isAdvertShown());
    app.advance(5100);
    EXPECT_FALSE(seat(2).isAdvertShown());

    // A stand-up for a player no seat holds changes nothing.
    app.standUp("ghost", 3);
    EXPECT_TRUE(seat(7).getIsSeated());
}

TEST_F(SeatTest, OnlyAStandUpForPlayerBustStartsTheBustOffer)
{
    app.sitDown(5, "me", "100");
    EXPECT_EQ(app.local().getSeatNumber(), 5);
    app.standUp("me", 5, "Sitting out");
    EXPECT_FALSE(bustOffer());
    // The local player left this seat himself: a plain empty seat.
    EXPECT_FALSE(seat(5).isReserved());
    EXPECT_FALSE(seat(5).isAdvertShown());
    EXPECT_EQ(app.local().getSeatNumber(), 0);

    app.sitDown(5, "me", "100");
    app.standUp("me", 5, "Player Bust");
    EXPECT_TRUE(bustOffer());
    EXPECT_FALSE(seat(5).getIsSeated());
    EXPECT_FALSE(seat(5).isReserved());
}

TEST_F(SeatTest, ANewHandKeepsChangesOrEmptiesEachSeat)
{
    app.announce({ { 1, "p1", "500" }, { 3, "p3", "800" }, { 4, "p4", "900" }, { 6, "me", "400" } });
    app.newRound({ { 1, "p1", "450" }, { 3, "p9", "700" }, { 6, "me", "380" } });
    EXPECT_EQ(seat(1).getChips(), 450);
    EXPECT_TRUE(seat(1).getIsActive());
    EXPECT_EQ(seat(3).getPlayerId(), "p9");
    // The hand's stack less the small blind, which the chip layer takes after the seat.
    EXPECT_EQ(seat(3).getChips(), 690);
    EXPECT_TRUE(seat(3).getIsActive());
    EXPECT_EQ(app.store().getPlayerById("p3")->getSeatNumber(), 0);
    EXPECT_EQ(app.store().getPlayerById("p9")->getSeatNumber(), 3);
    // Not in the hand's list: emptied.
    EXPECT_FALSE(seat(4).getIsSeated());
    EXPECT_EQ(state(1), "waiting");
    EXPECT_FALSE(bustOffer());

    // The local player missing from a hand's list has lost his chips.
    app.newRound({ { 1, "p1", "450" }, { 3, "p9", "700" } });
    EXPECT_TRUE(bustOffer());
    EXPECT_FALSE(seat(6).getIsSeated());
}

TEST_F(SeatTest, ActionsChangeTheStackAndTheStateAndWinnersAddThePotValue)
{
    app.announce({ { 1, "p1", "500" }, { 2, "p2", "500" }, { 3, "p3", "500" } }, { 1, 2, 3 });
    struct Case {
        int seat;
        const char* action;
        const char* bet;
        int chips;
        const char* state;
    };
    Case cases[] = {
        { 1, "CALL", "20", 480, "call" },
        { 1, "RAISE", "40", 440, "raise" },
        { 1, "RERAISE", "10", 430, "raise" },
        { 1, "CHECK", "0", 430, "check" },
        { 1, "SHOUT", "99", 430, "check" }, // unknown: nothing changes
        { 2, "ALLIN", "500", 0, "allin" },
    };
    for (auto& c : cases) {
        action(c.seat, c.action, c.bet);
        EXPECT_EQ(seat(c.seat).getChips(), c.chips) << c.action;
        EXPECT_EQ(state(c.seat), c.state) << c.action;
    }
    EXPECT_EQ(stack(2), ""); // no text for an empty stack

    app.fire(HouseEvent::PLAYER_WAITING, { { "seatNumber", 3 } });
    EXPECT_EQ(state(3), "timer");
    action(3, "FOLD");
    EXPECT_FALSE(seat(3).getIsActive());
    EXPECT_EQ(state(3), "fold");
    EXPECT_FALSE(shown(3, "states"));
    EXPECT_DOUBLE_EQ(seat(3).alpha(), 0.5);

    app.fire(HouseEvent::GAMEROUND_WINNERS, { { "pots", { { { "value", "100" }, { "winners", { 1, 2 } } }, { { "value", "30" }, { "winners", { 1 } } } } } });
    EXPECT_EQ(seat(1).getChips(), 430 + 100 + 30);
    EXPECT_EQ(seat(2).getChips(), 100);
    EXPECT_EQ(seat(3).getChips(), 500);
}

TEST_F(SeatTest, TheWinnerLightTurnsOncePerHand)
{
    app.announce({ { 1, "p1", "500" } }, { 1 });
    auto light = seat(1).getChildByName("winnerLight");
    app.fire(HouseEvent::GAMEROUND_WINNER, { { "seat", 1 } });
    EXPECT_TRUE(light->visible());
    EXPECT_EQ(state(1), "winner");
    app.advance(2500);
    double turned = light->rotation();
    EXPECT_NEAR(turned, 135, 3);
    app.fire(HouseEvent::GAMEROUND_WINNER, { { "seat", 1 } }); // does not start again
    app.advance(100);
    EXPECT_GT(light->rotation(), turned);
    app.fire(HouseEvent::GAMEROUND_COMPLETED, nlohmann::json::object());
    EXPECT_FALSE(light->visible());
    EXPECT_EQ(state(1), "waiting");
}

TEST_F(SeatTest, TheSitControlOpensTheRightBuyInOrTheChipsAlert)
{
    // Chips exactly the minimum: the dialog opens with the maximum lowered to them.
    app.setLocal("me", "100");
    app.clickOn(seat(2).getChildByName("sitBtn"));
    auto dialog = onStage<BuyinMsgsBasic>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->seatNumber(), 2);
    EXPECT_EQ(dialog->getBuyInValue(1), 100);
    dialog->closeThis();

    // Fewer chips than the minimum: the alert, whose second button opens the chip store.
    app.setLocal("me", "99");
    app.clickOn(seat(2).getChildByName("sitBtn"));
    EXPECT_FALSE(onStage<BuyinMsgs>());
    auto alerts = platform::NativeAlert::openAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "Chips");
    EXPECT_EQ(alerts[0]->text(), "You don't have enough chips to join a table");
    EXPECT_TRUE(alerts[0]->press("Buy Chips"));
    EXPECT_TRUE(onStage<BuyChipsMenu>());
}

TEST(SeatTable, ATableWithASitPasswordOpensThePasswordDialog)
{
    TableApp app;
    app.setLocal("me", "5000");
    app.join(TableApp::makeTable("10", "100", "1005", true));
    app.clickOn(app.seat(8).getChildByName("sitBtn"));
    EXPECT_TRUE(app.onStage<BuyinMsgsWithPassword>());
}

TEST_F(SeatTest, LeavingTheTableFreesThePlayersSeatNumbers)
{
    app.announce({ { 1, "p1", "500" }, { 6, "me", "400" } }, { 1 }, 2, 10000);
    app.sitDown(3, "p3", "100");
    app.standUp("p3", 3); // the advert's timer runs
    app.fire(HouseEvent::GAMEROUND_WINNER, { { "seat", 1 } }); // and the light's turn
    std::weak_ptr<Seat> gone = app.screen()->seat(2);
    app.doc->setModeLobby();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(app.store().getPlayerById("p1")->getSeatNumber(), 0);
    EXPECT_EQ(app.local().getSeatNumber(), 0);
    // Nothing the seats started calls into them once they are gone.
    app.advance(20000);
}

// A long name is made smaller until it fits its field, and the field lies on the plate, so
// no part of a name is cut off.
TEST_F(SeatTest, ANameShrinksToFitItsFieldOnThePlate)
{
    auto& name = *seat(1).getChildByName<platform::TextField>("nameText");
    auto plate = seat(1).getChildByName("background")->getBounds(&seat(1));
    for (const char* full : { "Sam Carter", "Omar Haddad", "Nina Kowalski", "Maya Lindqvist" }) {
        app.profile("p1", full);
        app.announce({ { 1, "p1", "1500" } });
        EXPECT_EQ(name.text(), full);
        EXPECT_LE(name.textWidth() + 2 * platform::TextField::kGutter, name.width()) << full << " at " << name.fontSize();
        auto box = name.getBounds(&seat(1));
        EXPECT_GE(box.x, plate.x) << full;
        EXPECT_LE(box.x + box.width, plate.x + plate.width) << full;
    }
    EXPECT_LT(name.fontSize(), 13); // Maya Lindqvist does not fit at the field's own size
}
