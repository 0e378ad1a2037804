/*
 * Runs the buy-in dialogs on a joined table, from the arithmetic of the slider's notches to the
 * wait that follows a seat request. The fixture sets the local player's chips before it joins, and
 * tests change them later to move the account balance. A dialog's onBuyIn() either leaves the
 * dialog standing or replaces it with a SeatingPopUp, which then ends through table events, the
 * clock or its OK button.
 */
#include "support/TableApp.h"

#include "core/ui/SliderControl.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/log/Log.h"
#include "table/BuyinMsgsBasic.h"
#include "table/BuyinMsgsWithPassword.h"
#include "table/SeatingPopUp.h"

#include <gtest/gtest.h>

using namespace pelorax;
using test::TableApp;

namespace {

struct BuyinTest : ::testing::Test {
    TableApp app;
    void SetUp() override
    {
        app.setLocal("me", "5000");
        app.join();
    }
    template<typename T = BuyinMsgsBasic>
    std::shared_ptr<T> open(const char* min, const char* max, const char* blind)
    {
        // Each text has to be an amount parseChipAmount accepts, since the result is dereferenced
        // at once.
        auto dialog = std::make_shared<T>(3, *parseChipAmount(min), *parseChipAmount(max), *parseChipAmount(blind));
        app.stage->addChild(dialog);
        return dialog;
    }
    std::shared_ptr<platform::TextField> field(const BuyinMsgs& d, const char* name) { return d.getChildByName<platform::TextField>(name); }
    // Empty while no wait is on the stage, so tests read it as whether onBuyIn() went through.
    std::shared_ptr<SeatingPopUp> seatingWait() { return app.onStage<SeatingPopUp>(); }
};

}

TEST_F(BuyinTest, NotchesStepBySmallBlindsAndTheLastGivesTheMaximum)
{
    struct Case {
        const char *min, *max, *blind;
        std::int64_t notches;
        std::vector<std::pair<std::int64_t, int>> values;
    };
    // The count is the whole small blinds between the limits, plus one: 905 / 10 gives 90, hence
    // 91 notches. Notch 90 is still 100 + 90 * 10 = 1000, and a notch at or past the count gives
    // the maximum. That is why 500 yields 1005, and why with -4 notches even notch 0 yields 155.
    Case cases[] = {
        { "100", "1005", "10", 91, { { 0, 100 }, { 1, 110 }, { 90, 1000 }, { 91, 1005 }, { 500, 1005 } } },
        { "100", "100", "10", 1, { { 0, 100 }, { 1, 100 } } },
        // Rounded toward negative infinity: -4.5 notches become -5, plus one.
        { "200", "155", "10", -4, { { 0, 155 }, { 3, 155 } } },
        // No small blind: one notch, from the minimum to the maximum.
        { "100", "1005", "0", 1, { { 0, 100 }, { 1, 1005 } } },
        { "100", "1005", "-5", 1, { { 0, 100 }, { 1, 1005 } } },
    };
    for (auto& c : cases) {
        auto dialog = open(c.min, c.max, c.blind);
        EXPECT_EQ(dialog->numNotches(), c.notches) << c.min << " " << c.max << " " << c.blind;
        for (auto [n, amount] : c.values)
            EXPECT_EQ(dialog->getBuyInValue(n), amount) << c.min << " " << c.max << " " << c.blind << " notch " << n;
        dialog->closeThis();
    }
}

TEST_F(BuyinTest, OpensAtTheMinimumAndTheBalanceLineTurnsRedWhenTheChipsFall)
{
    app.setLocal("me", "12345678");
    auto dialog = open("345678", "2000000", "1000");
    EXPECT_EQ(dialog->buyInValue(), 345678);
    // Short amounts drop the digits they have no room for: 345.678K shows as 345.67K, where
    // rounding would give 345.68K.
    EXPECT_EQ(field(*dialog, "buyinVal")->text(), "$345.67K");
    // 12,345,678 less the 345,678 chosen on the slider.
    EXPECT_EQ(field(*dialog, "accBal")->text(), "Account balance (after buy in): $12,000,000");
    EXPECT_EQ(field(*dialog, "accBal")->textColor(), BuyinMsgs::kBalanceColor);
    EXPECT_EQ(field(*dialog, "minBuyin")->text(), "Min buyin: $345.67K");
    EXPECT_EQ(field(*dialog, "maxBuyin")->text(), "Max buyin: $2M");

    app.setLocal("me", "300000");
    // The dialog compares the chips again on update, so the colour follows a fall that comes while
    // it is open.
    dialog->update(0);
    EXPECT_EQ(field(*dialog, "accBal")->textColor(), BuyinMsgs::kOverdrawnColor);
    dialog->onBuyIn(); // beyond the chips: nothing happens
    EXPECT_FALSE(seatingWait());
    EXPECT_TRUE(dialog->stage());

    // Chips equal to the minimum: the account keeps nothing.
    app.setLocal("me", "100");
    auto exact = open("100", "100", "10");
    EXPECT_EQ(field(*exact, "accBal")->text(), "Account balance (after buy in): $0");
}

TEST_F(BuyinTest, DraggingTheThumbShowsTheNotchUnderIt)
{
    auto dialog = open("100", "1005", "10");
    auto thumb = dialog->getChildByName("handle");
    auto track = dialog->getChildByName("runner");
    EXPECT_DOUBLE_EQ(thumb->x(), track->x());
    // The drag works in stage coordinates and starts at the thumb's origin, which sits on the
    // track's. Moving to half the track's width therefore lands on 91 / 2 = 45.5 notches.
    auto from = thumb->localToGlobal({ 0, 0 });
    auto half = track->localToGlobal({ track->width() / 2, 0 });
    app.stage->pointerMove(from.x, from.y);
    app.stage->pointerDown(from.x, from.y);
    app.stage->pointerMove(half.x, from.y);
    EXPECT_EQ(dialog->buyInValue(), 100 + 45 * 10); // notch 45.5, fraction dropped
    // Fifty units past the end of the track still give the maximum.
    auto end = track->localToGlobal({ track->width() + 50, 0 });
    app.stage->pointerMove(end.x, from.y);
    app.stage->pointerUp(end.x, from.y);
    EXPECT_EQ(dialog->buyInValue(), 1005);
}

TEST_F(BuyinTest, ThePasswordDialogAsksForThePasswordBeforeTheSeatRequest)
{
    auto dialog = open<BuyinMsgsWithPassword>("100", "1005", "10");
    auto password = field(*dialog, "passwordTxt");
    ASSERT_TRUE(password);
    EXPECT_TRUE(password->displayAsPassword());
    // With no password typed yet, the request is held back and the field takes the focus, which is
    // what lets the text input below reach it.
    dialog->onBuyIn();
    EXPECT_EQ(app.stage->focus(), password.get());
    EXPECT_FALSE(seatingWait());

    app.stage->textInput("hunter22");
    EXPECT_EQ(dialog->password(), "hunter22");
    dialog->onBuyIn();
    EXPECT_TRUE(seatingWait());
    EXPECT_FALSE(dialog->stage());
    // Any log line that would carry the password has it masked.
    EXPECT_EQ(platform::Log::redact("password: hunter22").find("hunter22"), std::string::npos);
}

TEST_F(BuyinTest, TheTableEndingClosesTheDialog)
{
    auto dialog = open("100", "1005", "10");
    // Nothing else in this test closes the dialog, so it has to react to the event by itself.
    app.fire(HouseEvent::TABLE_DESTROYED, { { "reason", "" } });
    EXPECT_FALSE(dialog->stage());
}

TEST_F(BuyinTest, TheSeatingWaitEndsOnTheLocalSeatDownOrShowsWhyNot)
{
    auto text = [](SeatingPopUp& w, const char* name) { return w.getChildByName<platform::TextField>(name)->text(); };
    open("100", "1005", "10")->onBuyIn();
    auto wait = seatingWait();
    ASSERT_TRUE(wait);
    EXPECT_EQ(text(*wait, "titleTxt"), "Sitting...");
    EXPECT_EQ(text(*wait, "detailsTxt1"), "Please wait...");
    EXPECT_FALSE(wait->getChildByName("okBtn")->visible());
    // Only the local player's id ends the wait; a neighbour sitting down meanwhile must not.
    app.sitDown(4, "p4", "100"); // someone else
    EXPECT_TRUE(wait->stage());
    app.sitDown(3, "me", "100");
    // The test's own pointer keeps the pop-up alive, so its stage can be asked for after it has
    // left.
    EXPECT_FALSE(wait->stage());

    // Refused: the server's reason, until OK; a later seat-down still closes it.
    open("100", "1005", "10")->onBuyIn();
    wait = seatingWait();
    app.fire(HouseEvent::TABLE_UNABLETOSIT, { { "errorMessage", "Seat taken" } });
    EXPECT_EQ(text(*wait, "titleTxt"), "Error");
    EXPECT_EQ(text(*wait, "detailsTxt1"), "Seat taken");
    EXPECT_TRUE(wait->getChildByName("okBtn")->visible());
    EXPECT_FALSE(wait->getChildByName("animation")->visible());
    app.sitDown(5, "me", "100");
    EXPECT_FALSE(wait->stage());

    // No answer in 20 s: the time-out message, which OK closes.
    open("100", "1005", "10")->onBuyIn();
    wait = seatingWait();
    // 19,900 ms and then 200 more put one check on either side of the 20 s limit.
    app.advance(19900);
    EXPECT_EQ(text(*wait, "titleTxt"), "Sitting...");
    app.advance(200);
    EXPECT_EQ(text(*wait, "titleTxt"), "Seating Error");
    EXPECT_EQ(text(*wait, "detailsTxt1"), "Unable to connect to server");
    app.clickOn(wait->getChildByName("okBtn"));
    EXPECT_FALSE(wait->stage());
}
