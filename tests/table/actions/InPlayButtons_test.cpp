/*
 * Drives the local player's action bar through a whole table screen and checks what it shows and
 * what it sends. House events go in through the app, and clicks and drags go in through the stage.
 * The bar's hooks are replaced, so bets come from a map and decisions land in lists instead of
 * going out. The tests cover the offered buttons, the call amount, the raise slider, the decisions
 * ticked in advance and the offer to show cards. Each starts with the local player seated in seat
 * 4 and needs a new hand before it asks for a turn.
 */
#include "support/TableApp.h"
#include "support/TableSoundLog.h"

#include "core/events/ButtonEvent.h"
#include "core/ui/SliderControl.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "table/actions/InPlayButtonStates.h"
#include "table/actions/InPlayButtons.h"

#include <gtest/gtest.h>

#include <map>

using namespace pelorax;
using nlohmann::json;
using test::TableApp;

namespace {

// The table screen with the local player in seat 4; the bar's bet reader and senders are
// the test's.
struct ActionBarTest : ::testing::Test {
    TableApp app;
    test::TableSoundLog sounds;
    // Not owned: the table screen keeps the bar alive, so the pointer holds only while that screen
    // stands.
    InPlayButtons* bar { nullptr };
    // Bets by seat number; a seat without an entry has bet 0.
    std::map<int, ChipAmount> bets;
    std::vector<std::string> sent; // "ACTION" or "ACTION bet"
    std::vector<int> shownHands;

    void SetUp() override
    {
        app.setLocal("me", "5000");
        app.join();
        // The bar belongs to a seated player, so the seat is taken before the hooks are set and
        // any hand starts.
        app.sitDown(4, "me", "1000");
        bar = app.screen()->getChildByName<InPlayButtons>("inPlayBtns").get();
        ASSERT_TRUE(bar);
        bar->hooks().seatBet = [this](int seat) { return bets.count(seat) ? bets[seat] : ChipAmount(0); };
        bar->hooks().sendAction = [this](std::string_view action, const ChipAmount& bet) {
            // A bet of 0 is left out, so a call is recorded as "CALL" and a raise to 800 as "RAISE
            // 800".
            sent.push_back(std::string(action) + (bet != 0 ? " " + toDecimalString(bet) : ""));
        };
        bar->hooks().sendShowHand = [this](int seat) { shownHands.push_back(seat); };
    }

    // Without the local player the hand lists seat 1 alone, which leaves seat 4 out of it.
    void newHand(bool withMe = true)
    {
        std::vector<std::tuple<int, std::string, std::string>> players { { 1, "p1", "1000" } };
        if (withMe)
            players.emplace_back(4, "me", "1000");
        app.newRound(players);
    }
    // Announces whose turn it is. The default seat 4 is the local player's own turn; any other
    // number is an opponent's, during which the ticks may show.
    void ask(const std::vector<std::string>& actions, const char* min = "0", const char* max = "0", int seat = 4)
    {
        app.fire(HouseEvent::PLAYER_WAITING, { { "seatNumber", seat }, { "actions", actions }, { "raiseMin", min }, { "raiseMax", max } });
    }
    template<typename T = platform::DisplayObject>
    std::shared_ptr<T> child(const std::string& name) const
    {
        return bar->getChildByName<T>(name);
    }
    platform::MovieClip& raiseSlider() const { return *child<platform::MovieClip>("raiseSlider"); }
    std::shared_ptr<platform::DisplayObject> inSlider(const char* name) const { return raiseSlider().getChildByName(name); }
    std::string sliderText(const char* name) const { return raiseSlider().getChildByName<platform::TextField>(name)->text(); }
    // What a place shows: its label, or nothing when it is hidden.
    std::string place(int i) const
    {
        // Visibility is read from the button and the label from its text field, so a hidden place
        // counts as empty whatever text it still holds.
        if (!child("ytBtn" + std::to_string(i))->visible())
            return "";
        return child<platform::TextField>("ytText" + std::to_string(i))->text();
    }
    std::string sliderTitle() const
    {
        return raiseSlider().visible() ? sliderText("raiseTitle") : "";
    }
    // Tick 0 and its label stand for the whole row.
    bool ticksShown() const { return child("chkBtn0")->visible() && child("chk0Text")->visible(); }
    InPlayButtonStates& tick(int i) const { return *child<InPlayButtonStates>("chkBtn" + std::to_string(i)); }

    // Drags the thumb to a notch's place on the track (beyond its end, the thumb stops at the
    // end) and lets go.
    void slideTo(double notch)
    {
        auto track = inSlider("runner");
        auto box = track->getBounds(nullptr);
        auto thumb = inSlider("handle")->getBounds(nullptr);
        // The track is divided into one part more than there are notches, the last being the
        // all-in zone. With 50 notches, place 10.5 lies at 10.5 / 51, about a fifth of the way;
        // place 60 gives a share above 1 and so a point past the end.
        double share = notch / double(bar->numNotches() + 1);
        // The drag has to begin on the thumb's centre. The bounds are in stage coordinates, which
        // is what the pointer calls take.
        app.stage->pointerDown(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2);
        app.stage->pointerMove(box.x + share * box.width, thumb.y + thumb.height / 2);
        app.stage->pointerUp(box.x + share * box.width, thumb.y + thumb.height / 2);
    }
};

}

TEST_F(ActionBarTest, TheButtonsFollowTheOfferedActions)
{
    struct Case {
        std::vector<std::string> actions;
        const char *place0, *place2, *place4, *slider;
    };
    // Fold keeps place 0, and Check or Call takes place 4. All In uses place 4 when that is free
    // and place 2 otherwise, but gets no button beside a raise, because the slider already ends in
    // all in. Action names are matched exactly, so "fold" in small letters brings up nothing.
    Case cases[] = {
        { { "FOLD", "CALL", "RAISE" }, "Fold", "", "Call", "Raise" },
        { { "FOLD", "CHECK", "RAISE" }, "Fold", "", "Check", "Raise" },
        { { "FOLD", "CALL", "RERAISE" }, "Fold", "", "Call", "Re-raise" },
        { { "FOLD", "CALL", "ALLIN" }, "Fold", "All In", "Call", "" },
        { { "FOLD", "ALLIN" }, "Fold", "", "All In", "" },
        { { "FOLD", "CALL", "RAISE", "ALLIN" }, "Fold", "", "Call", "Raise" },
        { { "CHECK", "RAISE" }, "", "", "Check", "Raise" },
        // Check holds place 4, so All In takes the free place beside it.
        { { "CHECK", "ALLIN" }, "", "All In", "Check", "" },
        { { "ALLIN" }, "", "", "All In", "" },
        { { "CALL" }, "", "", "Call", "" },
        { {}, "", "", "", "" },
        { { "BET", "fold" }, "", "", "", "" },
    };
    newHand();
    for (auto& c : cases) {
        std::string names;
        for (auto& a : c.actions)
            names += a + " ";
        ask(c.actions, "40", "1000");
        EXPECT_EQ(place(0), c.place0) << names;
        EXPECT_EQ(place(2), c.place2) << names;
        EXPECT_EQ(place(4), c.place4) << names;
        EXPECT_EQ(sliderTitle(), c.slider) << names;
        // None of these offers uses places 1 and 3.
        EXPECT_EQ(place(1) + place(3), "") << names;
        EXPECT_FALSE(ticksShown()) << names;
        // Each shown place sends what it shows.
        for (int i : { 0, 2, 4 }) {
            if (place(i).empty())
                continue;
            sent.clear();
            // The tag is read before the click, as the bar clears itself once a decision is made.
            std::string tag = bar->tags()[static_cast<std::size_t>(i)];
            app.clickOn(child("ytBtn" + std::to_string(i)));
            EXPECT_EQ(sent, (std::vector<std::string> { tag })) << names << " place " << i;
            EXPECT_EQ(place(0) + place(2) + place(4) + sliderTitle(), "") << "the bar hides after a decision";
            // The click has hidden the bar, so the same turn is offered again for the next place
            // to be tested.
            ask(c.actions, "40", "1000");
        }
    }
}

TEST_F(ActionBarTest, TheCallAmountIsTheLargestBetLessTheOwnOne)
{
    struct Case {
        std::map<int, ChipAmount> bets;
        const char* shown; // empty: Call stands alone
    };
    // In the third case the largest bet is 1500 and the player's own is 50, which leaves 1450,
    // shown as $1.45K. When the player's own bet equals or tops the others there is nothing to
    // call and the amount stays hidden.
    Case cases[] = {
        { {}, "" },
        { { { 1, 200 } }, "$200" },
        { { { 1, 200 }, { 4, 50 }, { 9, 1500 } }, "$1.45K" },
        { { { 1, 200 }, { 4, 200 } }, "" },
        { { { 4, 300 }, { 2, 100 } }, "" },
    };
    newHand();
    auto label = child<platform::TextField>("ytText4");
    auto amount = child<platform::TextField>("callTxtValue");
    // Taken before the first turn, this is the label's resting height. It moves up only to make
    // room for an amount and must come back afterwards.
    double centred = label->y();
    for (auto& c : cases) {
        bets = c.bets;
        ask({ "FOLD", "CALL" });
        EXPECT_EQ(place(4), "Call");
        if (*c.shown) {
            EXPECT_TRUE(amount->visible());
            EXPECT_EQ(amount->text(), c.shown);
            EXPECT_LT(label->y(), centred);
        } else {
            EXPECT_FALSE(amount->visible()) << c.bets.size();
            EXPECT_DOUBLE_EQ(label->y(), centred);
        }
    }
}

TEST_F(ActionBarTest, NotchesDoubleUntilAtMostFiftyFitAndOddLimitsStillGiveASlider)
{
    struct Case {
        const char *min, *max;
        const char* size;
        std::int64_t count;
    };
    // The notch size starts at the minimum and doubles while more than 50 notches would be needed.
    // From 200 to 10200 steps of 200 would take 51 notches, so the size becomes 400 and 26 are
    // enough, the last at 200 + 25 * 400 = 10200. An empty size means that only the range of the
    // count is checked.
    Case cases[] = {
        { "200", "10000", "200", 50 },
        { "200", "10200", "400", 26 },
        { "20", "2000", "40", 50 },
        { "1", "1000000", "32768", 31 },
        { "500", "500", "500", 1 },
        // No notch size can be formed: the whole track is the all-in zone.
        { "0", "1000", "0", 0 },
        { "-50", "1000", "0", 0 },
        // A maximum below the minimum leaves its one amount.
        { "1000", "400", "400", 1 },
        { "1", "1000000000000000000000000000000000000000000000000000000000000", "", 0 },
    };
    for (auto& c : cases) {
        auto layout = InPlayButtons::layoutNotches(*parseChipAmount(c.min), *parseChipAmount(c.max));
        if (*c.size) {
            EXPECT_EQ(layout.notchVal, *parseChipAmount(c.size)) << c.min << " " << c.max;
            EXPECT_EQ(layout.numNotches, c.count) << c.min << " " << c.max;
        } else {
            // The size before the last doubling still needed at least 51 notches, and doubling it
            // roughly halves that, so at least 26 remain.
            EXPECT_GT(layout.numNotches, 25) << c.max;
            EXPECT_LE(layout.numNotches, 50) << c.max;
        }
    }

    newHand();
    // The size is 40 with 50 notches, numbered 0 to 49. Notch 49 is 20 + 49 * 40 = 1980; the next
    // step would give 2020 and is held at the maximum of 2000.
    ask({ "FOLD", "CALL", "RAISE" }, "20", "2000");
    EXPECT_EQ(bar->getSliderVal(0), 20);
    EXPECT_EQ(bar->getSliderVal(1), 60);
    EXPECT_EQ(bar->getSliderVal(49), 1980);
    EXPECT_EQ(bar->getSliderVal(50), 2000);
    EXPECT_EQ(bar->getSliderVal(51), 2000);
    // One more than the number of notches: 50 and 51 both lie past the last notch and both mean
    // the maximum.
    EXPECT_DOUBLE_EQ(bar->slider()->maximum(), 51);
    EXPECT_EQ(sliderText("raiseValue"), "$20");

    // The raise look on the notches, the all-in look beyond them and at the track's end.
    struct Slide {
        double notch;
        std::int64_t expected;
        int frame;
        const char* value;
    };
    // A place between two notches counts as the lower one, so 10.5 gives notch 10 and 20 + 10 * 40
    // = 420. Aiming between notches keeps the test clear of rounding at their edges. Place 60
    // stops at the slider's end, 51.
    for (auto s : { Slide { 10.5, 10, 1, "$420" }, Slide { 49.5, 49, 1, "$1.98K" }, Slide { 50.5, 50, 2, "$2K" }, Slide { 60, 51, 2, "$2K" }, Slide { 0.2, 0, 1, "$20" } }) {
        slideTo(s.notch);
        EXPECT_EQ(bar->sliderNotchVal(), s.expected) << s.notch;
        EXPECT_EQ(raiseSlider().currentFrame(), s.frame) << s.notch;
        EXPECT_EQ(sliderText("raiseValue"), s.value) << s.notch;
        bool allIn = s.frame == 2;
        // The two looks use different buttons, and just one of them may be there to click.
        EXPECT_EQ(inSlider("raiseBtn")->visible(), !allIn);
        EXPECT_EQ(inSlider("raiseTitle")->visible(), !allIn);
        EXPECT_EQ(inSlider("raiseAllInBtn")->visible(), allIn);
    }

    // All in only: every place on the track is the all-in zone, and it sends ALLIN.
    ask({ "FOLD", "RAISE" }, "0", "800");
    EXPECT_EQ(raiseSlider().currentFrame(), 2);
    slideTo(0.5);
    EXPECT_EQ(raiseSlider().currentFrame(), 2);
    app.clickOn(inSlider("raiseAllInBtn"));
    EXPECT_EQ(sent, (std::vector<std::string> { "ALLIN" }));
}

TEST_F(ActionBarTest, ARaiseBelowTheMaximumCarriesItsBetAndAtTheMaximumGoesAllIn)
{
    newHand();
    struct Case {
        std::vector<std::string> actions;
        const char *min, *max;
        double notch;
        const char* button;
        const char* expected;
    };
    // With a size of 200, notch 3 stands for 200 + 3 * 200 = 800, and notch 49 for 10000, the
    // maximum itself. In the last case the minimum equals the maximum, so even the first notch is
    // all in.
    Case cases[] = {
        { { "FOLD", "CALL", "RAISE" }, "200", "10000", 3.5, "raiseBtn", "RAISE 800" },
        // Notch 49 holds the maximum with the raise look: it goes as all in.
        { { "FOLD", "CALL", "RAISE" }, "200", "10000", 49.5, "raiseBtn", "ALLIN" },
        { { "FOLD", "CALL", "RAISE" }, "200", "10000", 60, "raiseAllInBtn", "ALLIN" },
        // Re-raise is sent as RAISE.
        { { "FOLD", "CALL", "RERAISE" }, "100", "1000", 2.5, "raiseBtn", "RAISE 300" },
        { { "FOLD", "CALL", "RAISE" }, "500", "500", 0.2, "raiseBtn", "ALLIN" },
    };
    for (auto& c : cases) {
        sent.clear();
        // Cleared before the turn is offered, so the list must hold the sound of the turn and then
        // that of the click.
        sounds.played.clear();
        ask(c.actions, c.min, c.max);
        slideTo(c.notch);
        app.clickOn(inSlider(c.button));
        EXPECT_EQ(sent, (std::vector<std::string> { c.expected })) << c.min << " " << c.max << " " << c.notch;
        EXPECT_EQ(sounds.played, (std::vector<std::string> { "turn", "click" }));
        EXPECT_FALSE(raiseSlider().visible());
    }
}

TEST_F(ActionBarTest, ATickedPreBetActsOnTheTurnWhenItsActionIsAllowed)
{
    struct Case {
        int tick;
        std::vector<std::string> actions;
        const char* fires; // empty: nothing fires
    };
    // Tick 0 folds even where a check is free, tick 1 calls or checks, and tick 3 checks if it can
    // and folds otherwise. Ticks 2 and 4 act only if Check or All In is offered; if not, the
    // player gets the usual buttons.
    Case cases[] = {
        { 0, { "FOLD", "CHECK" }, "FOLD" },
        { 1, { "FOLD", "CALL", "RAISE" }, "CALL" },
        { 1, { "FOLD", "CHECK", "RAISE" }, "CHECK" },
        { 2, { "FOLD", "CHECK" }, "CHECK" },
        { 2, { "FOLD", "CALL" }, "" },
        { 3, { "FOLD", "CHECK" }, "CHECK" },
        { 3, { "FOLD", "CALL" }, "FOLD" },
        { 4, { "FOLD", "CALL", "ALLIN" }, "ALLIN" },
        { 4, { "FOLD", "CALL", "RAISE" }, "" },
    };
    for (auto& c : cases) {
        newHand();
        ask({ "FOLD", "CALL" }, "0", "0", 1);
        ASSERT_TRUE(ticksShown());
        EXPECT_EQ(child<platform::TextField>("chk3Text")->text(), "Check/Fold");
        app.clickOn(tick(c.tick));
        ASSERT_TRUE(tick(c.tick).isChecked());
        // The tick survives the other seats' turns.
        ask({ "FOLD", "CALL" }, "0", "0", 2);
        ASSERT_TRUE(tick(c.tick).isChecked());
        // Emptied here so that only what the player's own turn causes is compared.
        sent.clear();
        sounds.played.clear();
        ask(c.actions, "40", "1000");
        // The tick is used up by the player's turn whether or not it led to an action.
        EXPECT_FALSE(tick(c.tick).isChecked());
        EXPECT_FALSE(ticksShown());
        if (*c.fires) {
            EXPECT_EQ(sent, (std::vector<std::string> { c.fires })) << c.tick;
            // A tick that acts replaces the turn: its click is heard, the sound of the turn is
            // not, and no buttons come up.
            EXPECT_EQ(sounds.played, (std::vector<std::string> { "click" })) << c.tick;
            EXPECT_EQ(place(0) + place(4) + sliderTitle(), "") << c.tick;
        } else {
            EXPECT_TRUE(sent.empty()) << c.tick;
            EXPECT_EQ(sounds.played, (std::vector<std::string> { "turn" })) << c.tick;
            EXPECT_EQ(place(0), "Fold") << c.tick;
        }
    }
}

TEST_F(ActionBarTest, TicksAreExclusiveAndLiveAtMostUntilTheEndOfTheBettingRound)
{
    newHand();
    // An opponent's turn, during which the ticks can be clicked.
    ask({}, "0", "0", 1);
    int changes = 0;
    auto counter = tick(0).addEventListener(ButtonEvent::STATE_CHANGED, [&](platform::Event&) { ++changes; });
    app.clickOn(tick(0));
    app.clickOn(tick(3));
    EXPECT_FALSE(tick(0).isChecked());
    EXPECT_TRUE(tick(3).isChecked());
    // A ticked box stands on frame 4 and an empty one on frame 1.
    EXPECT_EQ(tick(3).currentFrame(), 4);
    EXPECT_EQ(tick(0).currentFrame(), 1);
    EXPECT_EQ(changes, 1); // the reset by the exclusive rule dispatches nothing
    // Clicking a ticked box again clears it, which leaves none ticked.
    app.clickOn(tick(3));
    for (int i = 0; i < InPlayButtons::kTicks; ++i)
        EXPECT_FALSE(tick(i).isChecked());

    // A tick of one betting round does not carry into the next.
    app.clickOn(tick(0));
    app.fire(HouseEvent::BETTINGROUND_COMPLETED, json::object());
    EXPECT_FALSE(tick(0).isChecked());
    EXPECT_FALSE(ticksShown());
    sent.clear();
    // Fold had been ticked, so an empty list of sent actions shows that the tick is really gone,
    // and the normal buttons are offered.
    ask({ "FOLD", "CHECK" });
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(place(4), "Check");

    // After folding the ticks stay away for the rest of the hand.
    app.fire(HouseEvent::PLAYER_ACTION, { { "seatNumber", 4 }, { "action", "FOLD" } });
    ask({}, "0", "0", 1);
    EXPECT_FALSE(ticksShown());
    // A hand without the local seat shows no ticks at all.
    newHand(false);
    ask({}, "0", "0", 1);
    EXPECT_FALSE(ticksShown());
    // The next hand that includes the local seat brings the ticks back at once, before anyone's
    // turn is announced.
    newHand();
    EXPECT_TRUE(ticksShown());
    // Standing up takes the bar away.
    app.standUp("me", 4);
    EXPECT_FALSE(ticksShown());
    ask({}, "0", "0", 1);
    EXPECT_FALSE(ticksShown());
}

TEST_F(ActionBarTest, ShowCardsAfterAnUncontestedWinSendsOneShowHand)
{
    auto button = child("showCardsBtn");
    newHand();
    // Seat 4 is the only winner of both pots, yet this must lead to one offer, not one for each
    // pot.
    app.fire(HouseEvent::GAMEROUND_WINNERS, { { "pots", { { { "winners", { 4 } }, { "value", "300" } }, { { "winners", { 4 } }, { "value", "100" } } } } });
    EXPECT_TRUE(button->visible());
    app.clickOn(button);
    // The second click must send nothing, so the list below still holds a single seat number.
    app.clickOn(button);
    EXPECT_EQ(shownHands, (std::vector<int> { 4 }));
    EXPECT_FALSE(button->visible());

    // A shared pot or a pot of another seat offers nothing; nor does a hand at showdown.
    newHand();
    // Being the only winner of some pot is what counts: seat 4 shares the first pot and has no
    // part in the second.
    app.fire(HouseEvent::GAMEROUND_WINNERS, { { "pots", { { { "winners", { 4, 1 } }, { "value", "300" } }, { { "winners", { 1 } } } } } });
    EXPECT_FALSE(button->visible());
    newHand();
    // Once a hand has been shown, even a pot won alone brings no offer. The event has to come
    // before the winners to have this effect.
    app.fire(HouseEvent::GAMEROUND_HAND_SHOWN, json::object());
    app.fire(HouseEvent::GAMEROUND_WINNERS, { { "pots", { { { "winners", { 4 } }, { "value", "300" } } } } });
    EXPECT_FALSE(button->visible());

    // The next hand's completion hides a button left untouched.
    newHand();
    app.fire(HouseEvent::GAMEROUND_WINNERS, { { "pots", { { { "winners", { 4 } }, { "value", "300" } } } } });
    EXPECT_TRUE(button->visible());
    app.fire(HouseEvent::GAMEROUND_COMPLETED, json::object());
    EXPECT_FALSE(button->visible());
    // The one entry comes from the clicks at the start; an offer that merely runs out sends
    // nothing.
    EXPECT_EQ(shownHands.size(), 1u);
}
