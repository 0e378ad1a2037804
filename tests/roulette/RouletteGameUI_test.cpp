/*
 * Plays the roulette screen end to end, by taps on named buttons and table cells, against scripted
 * server replies. A typical round chooses a chip, taps cells to stake it, scripts the spin's
 * reply, taps spin, lets the reply settle and then runs frames until the sound of the winning
 * number shows that the wheel has landed. From there a test looks at the result display or calls
 * finishRound to get back to betting. Time moves only when a test advances the clock, runs frames
 * or settles requests, so the order of these calls decides which state is seen. Checks compare the
 * stakes in the game state, the chips on the field, the texts, the sounds and the requests sent,
 * as these must agree.
 */
#include "RouletteScreen.h"
#include "support/HostileReplies.h"

#include "app/Pelorax.h"
#include "core/model/PlayerObject.h"
#include "core/server/Server.h"
#include "core/ui/UIHelpers.h"
#include "lobby/home/HomeScreen.h"
#include "platform/time/Random.h"
#include "roulette/Controls.h"
#include "roulette/FunctionAnimation.h"
#include "roulette/Roulette37Field.h"
#include "roulette/RouletteGameUI.h"
#include "roulette/TimeoutAnimation.h"
#include "roulette/UndoBetAnimation.h"

#include <gtest/gtest.h>

using namespace pelorax;
using json = nlohmann::json;
using test::RouletteScreen;

namespace {

// Chip values of the local servers' roulette: 100, 500, 1000, 5000, 25000, 100000.
constexpr int k100 = 0, k500 = 1, k1000 = 2;

// The count runs over the whole life of the screen, so this tells that a sound has played at some
// time, not that it played just now. Loops that wait for a winning number's sound therefore suit
// only the first round with that number on a given screen.
bool played(const RouletteScreen& r, std::string_view name) { return r.sounds.count(name) > 0; }

}

// Building the screen helper already goes through the enter request, so the checks start from an
// unlocked table with no stakes. The buttons that act on stakes, and repeat, stay hidden because
// there is nothing yet to spin, undo, clear or repeat.
TEST(RouletteGameUI, EnteringShowsTheChipValuesAndUnlocksOnTheReply)
{
    RouletteScreen r;
    auto* ui = r.ui();
    ASSERT_TRUE(ui);
    EXPECT_EQ(r.s.stage->frameRate(), RouletteGameUI::kFrameRate);
    EXPECT_EQ(r.rouletteRequests(), 1u);
    EXPECT_EQ(ui->fishkas().size(), 6u);
    ASSERT_TRUE(ui->activeLevel());
    EXPECT_EQ(ui->activeLevel()->id, 1u);
    EXPECT_TRUE(r.shown("mcField"));
    EXPECT_FALSE(r.shown("mcMicroscope"));
    for (auto* hidden : { "btnSpin", "btnUndo", "btnClearBets", "btnRepeat" })
        EXPECT_FALSE(r.shown(hidden)) << hidden;
    EXPECT_EQ(r.text("txtBet"), "$0");
    EXPECT_EQ(r.text("txtWin"), "$0");
    EXPECT_EQ(r.text("userCredits"), "$10K");
    // Labels in the hovered and pressed looks only, in the short money form.
    auto& button = *r.controls().btnBet(3);
    for (auto* look : { "overState", "downState" })
        EXPECT_EQ(dynamic_cast<platform::TextField&>(*button.getChildByName<platform::DisplayObjectContainer>(look)->getChildByName("label")).text(), "$5K");
    // Before a chip is chosen a tap on the field stakes nothing.
    r.tapCell("combo17");
    EXPECT_EQ(ui->gameState().totalBet, 0);
}

// The total including the new chip is held against the balance, and equality passes. With 1000
// chips two bets of 500 make 1000 and are taken, while a third would make 1500 and is refused.
// With 999 the second bet already fails, since 1000 is more than 999.
TEST(RouletteGameUI, ABetMayBringTheTotalToTheBalanceButNotBeyond)
{
    struct Case {
        const char* chips;
        int bets;
        int accepted;
    };
    // Chips of 500 against balances below, at and above twice the chip.
    for (auto c : { Case { "999", 2, 1 }, Case { "1000", 2, 2 }, Case { "1000", 3, 2 }, Case { "1001", 2, 2 } }) {
        RouletteScreen r({ .chips = c.chips });
        r.chooseChip(k500);
        for (int i = 0; i < c.bets; ++i)
            r.tapCell("combo17");
        auto* ui = r.ui();
        EXPECT_EQ(ui->gameState().totalBet, 500 * c.accepted) << c.chips << " x" << c.bets;
        // A refused tap must leave no history entry, or a later undo would take back a stake that
        // was never made.
        EXPECT_EQ(ui->history().size(), std::size_t(c.accepted));
        bool refused = c.accepted < c.bets;
        EXPECT_EQ(r.sounds.count("roulette_blocked"), refused ? 1 : 0);
        EXPECT_EQ(r.shown("mcWarning"), refused);
        if (refused) {
            EXPECT_EQ(r.text("txtText"), "You can't make a bet!\nYour balance is low");
        }
        // Stakes leave the balance only with the spin.
        EXPECT_EQ(r.balance(), ChipAmount(c.chips));
        EXPECT_EQ(r.text("txtBet"), UIHelpers::numberToDollarString(500 * c.accepted));
    }
}

// The series covers five cells at 100 each and the balance is 200, so the first two are staked and
// the third is refused. The blocked sound comes once, not three times, which shows that the
// remaining cells are not tried.
TEST(RouletteGameUI, ARacetrackSeriesStopsAtTheFirstRefusalAndEachCellUndoesAlone)
{
    RouletteScreen r({ .chips = "200" });
    r.chooseChip(k100);
    r.tapCell("multi17");
    auto cells = Roulette37Field::getRacetrackCells("multi17");
    ASSERT_EQ(cells.size(), 5u);
    auto* ui = r.ui();
    ASSERT_EQ(ui->history().size(), 2u);
    EXPECT_EQ(r.field().getBet(cells[0]), 100);
    EXPECT_EQ(r.field().getBet(cells[1]), 100);
    EXPECT_EQ(r.field().getBet(cells[2]), 0);
    EXPECT_EQ(r.sounds.count("roulette_blocked"), 1);
    r.s.advance(600);

    // Each accepted cell has its own history entry, and undo takes the newest first: cells[1] goes
    // while cells[0] keeps its 100. Spin stays on offer until the second undo brings the total to
    // zero.
    r.tap("btnUndo");
    EXPECT_EQ(r.field().getBet(cells[1]), 0);
    EXPECT_EQ(r.field().getBet(cells[0]), 100);
    EXPECT_TRUE(r.shown("btnSpin"));
    r.tap("btnUndo");
    EXPECT_EQ(r.field().getBet(cells[0]), 0);
    EXPECT_EQ(ui->gameState().totalBet, 0);
    EXPECT_TRUE(ui->gameState().bets.empty());
    for (auto* hidden : { "btnSpin", "btnUndo", "btnClearBets", "btnRepeat" })
        EXPECT_FALSE(r.shown(hidden)) << hidden;
    // The undone chips fly back into the flight layer and leave it when they land.
    EXPECT_GT(ui->mcFArea()->numChildren(), 0);
    r.s.advance(600);
    EXPECT_EQ(ui->mcFArea()->numChildren(), 0);
}

// Stakes 1000 on number 17 and 100 on the first dozen, then lets 17 come up. The single number
// pays 36 times its stake, 36000 in all, and the dozen loses, so the round has both chips to take
// away and winnings to show.
TEST(RouletteGameUI, AWinSendsTheStakesShowsTheNumberAndSettlesTheWinnings)
{
    RouletteScreen r;
    r.chooseChip(k1000);
    r.tapCell("combo17");
    r.chooseChip(k100);
    r.tapCell("combo1_2_3_4_5_6_7_8_9_10_11_12");
    auto reply = r.scriptSpin(17);
    r.tap("btnSpin");
    auto* ui = r.ui();
    EXPECT_TRUE(ui->spinUnderWay());
    // Checked before anything settles: the 1100 leaves the shown balance on the tap itself,
    // without waiting for the reply. The server's figure replaces this local one afterwards.
    EXPECT_EQ(r.balance(), 10000 - 1100);
    EXPECT_EQ(r.text("userCredits"), "$8.9K");
    r.s.settle();
    auto sent = r.spinRequests();
    ASSERT_EQ(sent.size(), 1u);
    auto combo17 = ui->activeLevel()->getBetByCode("combo17");
    EXPECT_EQ(sent[0]["id"], 1);
    // The request keys stakes by the combo's id in the active level, not by the cell's name, and
    // sends the amounts as strings.
    EXPECT_EQ(sent[0]["bets"][std::to_string(combo17)], "1000");
    EXPECT_TRUE(played(r, "roulette_spin") && played(r, "roulette_no_more"));
    // The server's balance is the player's once the reply is in.
    EXPECT_EQ(r.balance(), ChipAmount(reply["player"]["balance"].get<std::string>()));

    // Through the wheel to the result display.
    for (int i = 0; i < 24 * 60 && !played(r, "roulette_cell17"); ++i)
        r.s.frames(1);
    // The loop above gives up after 24 * 60 = 1440 frames, so a wheel that never lands fails here
    // instead of hanging the run.
    ASSERT_TRUE(played(r, "roulette_cell17"));
    EXPECT_TRUE(r.shown("mcMicroscope"));
    r.s.advance(RouletteGameUI::kResultDelay);
    EXPECT_TRUE(played(r, "roulette_win"));
    EXPECT_EQ(r.text("txtWin"), "$36K");
    // While the result is shown, the winning cell holds the amount won, 36000, in place of the
    // 1000 staked on it.
    EXPECT_EQ(r.field().getBet("combo17"), 36000);
    // Lost chips fly to the left of the background, then the winnings, then ReadyToPlay.
    auto& list = ui->animator().list();
    ASSERT_FALSE(list.empty());
    // The last queued entry is a delay wrapped around the step that reopens the table. It has to
    // stay behind the chip flights, or betting would open while chips of the old round are still
    // moving.
    auto last = std::dynamic_pointer_cast<TimeoutAnimation>(list.back());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->delay(), RouletteGameUI::ANIMATION_SHOW_RESULT);
    EXPECT_EQ(last->animation()->toString(), "FunctionAnimation(ReadyToPlay)");
    // The animation now running is the flight of the lost chips. The cast gives null for any other
    // type, and the assert stops the test before its pieces are read.
    auto* lost = dynamic_cast<UndoBetAnimation*>(ui->animator().animation().get());
    ASSERT_TRUE(lost);
    for (auto& piece : lost->list())
        EXPECT_DOUBLE_EQ(piece->needX, r.child("mcImage").x() - RouletteGameUI::kLostChipsOffset);

    // Once the round is over the field is cleared and the two stakes have moved from history to
    // prevHistory, which is what repeat draws on. The win text is left standing so the player can
    // still read it.
    ASSERT_TRUE(r.finishRound());
    EXPECT_EQ(r.field().getBet("combo17"), 0);
    EXPECT_EQ(r.text("txtBet"), "$0");
    EXPECT_EQ(r.text("txtWin"), "$36K");
    EXPECT_TRUE(r.shown("btnRepeat"));
    EXPECT_FALSE(r.shown("btnSpin"));
    EXPECT_EQ(ui->prevHistory().size(), 2u);
    EXPECT_TRUE(ui->history().empty());
}

// The wheel's number 37 is the zero: the reply says 37, while the sound and the displayed text say
// 0.
TEST(RouletteGameUI, ALossWithNothingWonAddsNoChipsAndZeroShowsAsNought)
{
    RouletteScreen r;
    r.chooseChip(k100);
    r.tapCell("combo17");
    r.tapCell("combo18");
    auto* ui = r.ui();
    // The scripted reply must use the ids of the level this screen was given, so they are looked
    // up rather than written out.
    auto id17 = std::to_string(ui->activeLevel()->getBetByCode("combo17"));
    auto id18 = std::to_string(ui->activeLevel()->getBetByCode("combo18"));
    // A reply that says nothing was won though one combo shows an amount.
    json reply = { { "lucky", 37 }, { "win", "0" }, { "stake", "200" }, { "played", { { id17, "3600" }, { id18, "0" } } },
        { "player", { { "balance", "9800" } } } };
    r.s.tableHttps.reply("/roulette/spin", reply.dump());
    r.tap("btnSpin");
    r.s.settle();
    for (int i = 0; i < 24 * 60 && !played(r, "roulette_cell0"); ++i)
        r.s.frames(1);
    ASSERT_TRUE(played(r, "roulette_cell0"));
    EXPECT_EQ(r.text("txtBet1"), "0");
    r.s.advance(RouletteGameUI::kResultDelay);
    EXPECT_TRUE(played(r, "roulette_lose"));
    EXPECT_FALSE(played(r, "roulette_win"));
    // The reply's total win of 0 decides the outcome. The 3600 listed for combo17 is not put on
    // the field, and the cell keeps its own 100 until the round ends, while combo18, listed with
    // 0, is already empty.
    EXPECT_EQ(r.field().getBet("combo17"), 100);
    EXPECT_EQ(r.field().getBet("combo18"), 0);
    ASSERT_TRUE(r.finishRound());
    EXPECT_EQ(r.field().getBet("combo17"), 0);
    EXPECT_EQ(r.text("userCredits"), "$9.8K");
}

// The same cell is staked twice with another between, so comparing the entries one by one proves
// that repeat keeps both order and duplicates rather than merging stakes per cell.
TEST(RouletteGameUI, RepeatStakesTheLastRoundInOrderAndSpinsASecondLaterWithoutTheSpinSound)
{
    RouletteScreen r;
    r.chooseChip(k500);
    for (auto* cell : { "combo17", "combo1_2_3_4_5_6_7_8_9_10_11_12", "combo17" })
        r.tapCell(cell);
    r.scriptSpin(5);
    r.tap("btnSpin");
    r.s.settle();
    ASSERT_TRUE(r.finishRound());
    auto* ui = r.ui();
    // A copy, taken before the repeat, so the comparison below does not depend on what the repeat
    // does to the stored round.
    auto previous = ui->prevHistory();
    auto spinsSounded = r.sounds.count("roulette_spin");

    r.scriptSpin(5);
    r.tap("btnRepeat");
    ASSERT_EQ(ui->history().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(ui->history()[i].item, previous[i].item) << i;
    EXPECT_EQ(ui->gameState().totalBet, 1500);
    EXPECT_FALSE(r.shown("btnSpin"));
    // One unit short of the delay only the first round's request exists, and the next unit sends
    // the second. This pins the delay from both sides.
    r.s.advance(RouletteGameUI::kRepeatSpinDelay - 1);
    r.s.settle();
    EXPECT_EQ(r.spinRequests().size(), 1u);
    r.s.advance(1);
    r.s.settle();
    EXPECT_EQ(r.spinRequests().size(), 2u);
    EXPECT_EQ(r.sounds.count("roulette_spin"), spinsSounded);
    ASSERT_TRUE(r.finishRound());

    // The balance no longer covers the round: what fits stays staked and nothing is sent.
    r.s.profile({ { "playerId", "p1" }, { "chips", "700" } });
    // With 700 chips the first 500 fits and the second would bring the total to 1000, so the
    // repeat stops there. An incomplete repeat must not spin by itself; the player gets the normal
    // buttons and decides what to do with the 500.
    r.tap("btnRepeat");
    r.s.advance(2000);
    r.s.settle();
    EXPECT_EQ(r.spinRequests().size(), 2u);
    EXPECT_EQ(ui->gameState().totalBet, 500);
    EXPECT_EQ(ui->history().size(), 1u);
    for (auto* shown : { "btnUndo", "btnSpin", "btnClearBets" })
        EXPECT_TRUE(r.shown(shown)) << shown;
    EXPECT_FALSE(r.shown("btnRepeat"));

    // Clear takes it all back; repeat is offered again.
    r.tap("btnClearBets");
    EXPECT_EQ(ui->gameState().totalBet, 0);
    EXPECT_TRUE(r.shown("btnRepeat"));
    EXPECT_EQ(r.text("txtWin"), "$0");
}

// Repeat depends on an earlier round having been played. Clearing stakes that were never spun does
// not create one, so no button is left to offer.
TEST(RouletteGameUI, ClearBeforeTheFirstSpinLeavesRepeatHidden)
{
    RouletteScreen r;
    r.chooseChip(k100);
    r.tapCell("combo17");
    r.tap("btnClearBets");
    EXPECT_FALSE(r.shown("btnRepeat"));
    EXPECT_FALSE(r.shown("btnSpin"));
    EXPECT_EQ(r.field().getBet("combo17"), 0);
    // Pressed and clicked: two "button" sounds.
    EXPECT_EQ(r.sounds.count("roulette_button"), 2);
}

// Covers a well-formed reply that carries an error code and a body that is not JSON at all. Both
// must end in the same state, with nothing locked and no stake held.
TEST(RouletteGameUI, AFailedSpinUnlocksTakesTheStakesBackAndReadsThePlayerAgain)
{
    for (auto* failure : { R"({"code":402,"error":"no"})", "not json" }) {
        RouletteScreen r;
        r.chooseChip(k1000);
        r.tapCell("combo17");
        r.s.tableHttps.reply("/roulette/spin", failure, 200);
        r.s.sentRequests();
        r.tap("btnSpin");
        r.s.settle();
        auto* ui = r.ui();
        EXPECT_FALSE(ui->spinUnderWay()) << failure;
        // The tap had already taken 1000 off the shown balance, so 10000 here means that the
        // deduction was given back.
        EXPECT_EQ(r.balance(), 10000);
        EXPECT_EQ(r.field().getBet("combo17"), 0);
        EXPECT_EQ(ui->gameState().totalBet, 0);
        // The failed round still counts as the last one, so the player can stake it again with a
        // single tap.
        EXPECT_TRUE(r.shown("btnRepeat"));
        EXPECT_EQ(r.text("txtText"), RouletteGameUI::kSpinFailedWarning);
        EXPECT_EQ(r.child("btnLobby").alpha(), 1);
        EXPECT_EQ(r.controls().btnBet(0)->alpha(), 1);
        auto sent = r.s.sentRequests();
        EXPECT_NE(std::find(sent.begin(), sent.end(), "/management/profile/p1"), sent.end()) << failure;
        // The next round goes as usual.
        r.tapCell("combo17");
        // The chip chosen earlier is still in force, and the total is 1000 rather than 2000
        // because nothing of the failed round was carried over.
        EXPECT_EQ(ui->gameState().totalBet, 1000);
    }
}

TEST(RouletteGameUI, ASpinReplyWithoutThePlayerReadsThePlayerAgain)
{
    RouletteScreen r;
    r.chooseChip(k100);
    r.tapCell("combo17");
    r.scriptSpin(3, false);
    r.s.admin.reply("/management/profile/p1", json { { "playerId", "p1" }, { "chips", "9900" } }.dump());
    r.tap("btnSpin");
    // The first settle brings in the spin reply, and the profile request that follows from it is
    // given a second settle to complete.
    r.s.settle();
    r.s.settle();
    EXPECT_EQ(r.text("userCredits"), "$9.9K");
    EXPECT_TRUE(r.finishRound());
}

// Timers, animations and pending requests must not outlive the screen. Leaving is tried at three
// moments because different work is under way at each.
TEST(RouletteGameUI, LeavingMidSpinStopsEverythingTheScreenStarted)
{
    // Left while the wheel turns, and while the result display runs.
    for (bool duringResult : { false, true }) {
        RouletteScreen r;
        r.chooseChip(k100);
        r.tapCell("combo17");
        r.scriptSpin(17);
        r.tap("btnSpin");
        r.s.settle();
        // A weak pointer does not keep the screen alive, so its expiry at the end proves that no
        // callback, timer or animation still holds a strong reference.
        std::weak_ptr<platform::DisplayObject> screen = r.ui()->self();
        if (duringResult)
            for (int i = 0; i < 24 * 60 && !played(r, "roulette_cell17"); ++i)
                r.s.frames(1);
        auto requests = r.rouletteRequests();
        r.s.doc->setModeLobby();
        EXPECT_FALSE(r.ui());
        r.s.advance(20000);
        r.s.settle();
        EXPECT_EQ(r.rouletteRequests(), requests);
        EXPECT_TRUE(screen.expired()) << duringResult;
    }
    // Left between a repeat's stakes and its spin: the spin never leaves.
    RouletteScreen r;
    r.chooseChip(k100);
    r.tapCell("combo17");
    r.scriptSpin(2);
    r.tap("btnSpin");
    r.s.settle();
    ASSERT_TRUE(r.finishRound());
    r.tap("btnRepeat");
    auto balance = r.balance();
    r.s.doc->setModeLobby();
    // Twice the repeat delay passes with the screen gone. The single request counted is the first
    // round's, and the balance is unchanged because repeated stakes are deducted only when their
    // spin starts.
    r.s.advance(RouletteGameUI::kRepeatSpinDelay * 2);
    r.s.settle();
    EXPECT_EQ(r.spinRequests().size(), 1u);
    EXPECT_EQ(r.balance(), balance);
}

// The rate is changed to 30 between two visits to show that the screen puts back whatever rate it
// found on entering, not a fixed default.
TEST(RouletteGameUI, TheFrameRateComesBackWhenTheScreenLeaves)
{
    RouletteScreen r;
    r.s.doc->setModeLobby();
    r.s.stage->setFrameRate(30);
    r.s.doc->setModeGame({ { "game", "roulette" } });
    r.s.settle();
    EXPECT_EQ(r.s.stage->frameRate(), RouletteGameUI::kFrameRate);
    r.s.doc->setModeLobby();
    EXPECT_EQ(r.s.stage->frameRate(), 30);
}

// Entering can fail by a clear refusal or by a broken reply, and the player sees the same message
// either way. The server's own error text is not shown.
TEST(RouletteGameUI, ADisabledRouletteSaysItCannotOpenAndReturnsToTheLobby)
{
    const std::string cannotOpen = "Sorry! / " + std::string(RouletteGameUI::kCannotOpen) + " [OK]";
    RouletteScreen r({ .enter = json { { "code", 503 }, { "error", "The roulette is closed for now" } } });
    EXPECT_FALSE(r.ui());
    EXPECT_TRUE(r.s.doc->getHomeScreen());
    EXPECT_EQ(r.s.alerts.open(), std::vector<std::string> { cannotOpen });

    // However the enter request fails, the same: nothing is left waiting.
    for (auto kind : test::HostileReplies::all()) {
        test::LobbyStage s;
        test::HostileReplies::shortLimits();
        s.logIn();
        test::HostileReplies hostile;
        s.tableHttps.handle("/roulette/enter", hostile.handler(kind));
        s.lobby();
        s.doc->setModeGame({ { "game", "roulette" } });
        // The lobby is already gone while the enter request is pending, so finding it again
        // further down proves a real return and not a screen that never left.
        EXPECT_FALSE(s.doc->getHomeScreen());
        EXPECT_TRUE(test::HostileReplies::runUntil(s.loop, [&] { return s.alerts.count() > 0; })) << test::HostileReplies::name(kind);
        EXPECT_EQ(s.alerts.open(), std::vector<std::string> { cannotOpen }) << test::HostileReplies::name(kind);
        EXPECT_TRUE(s.doc->getHomeScreen()) << test::HostileReplies::name(kind);
        // A failed enter costs the player only the table; the session stays logged in.
        EXPECT_TRUE(s.server().isLoggedIn()) << test::HostileReplies::name(kind);
    }
}

// Two incomplete enter replies. With three chip values, buttons 0 to 2 work and 3 to 5 are
// disabled. With the only matching level renamed to id 2, no level becomes active and even the
// chips that have values are disabled.
TEST(RouletteGameUI, AnEnterReplyWithTooFewChipsOrNoLevelDisablesWhatItCannotDescribe)
{
    localserver::RouletteGame game;
    auto few = game.enterReply();
    few["bets"] = json::array({ "100", "500", "1000" });
    {
        RouletteScreen r({ .enter = few });
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(r.controls().btnBet(i)->mouseEnabled(), i < 3) << i;
        r.chooseChip(2);
        r.tapCell("combo17");
        EXPECT_EQ(r.ui()->gameState().totalBet, 1000);
    }
    auto noLevel = game.enterReply();
    noLevel["themes"][0]["id"] = 2;
    RouletteScreen r({ .enter = noLevel });
    ASSERT_TRUE(r.ui());
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_FALSE(r.controls().btnBet(i)->mouseEnabled()) << i;
    // The handler is called directly because no stake can be made that would bring up the spin
    // button. It must cope with there being no active level and send nothing.
    r.ui()->_spinRunHandler(&r.child("btnSpin"));
    r.s.settle();
    EXPECT_TRUE(r.spinRequests().empty());
}

// A cell whose numbers match no combo of the level falls back to id 0. With the combos for 17 and
// 18 removed, two stakes of 100 are added together and go out as one entry of 200 under "0".
TEST(RouletteGameUI, CellsThatMatchNoComboShareComboZero)
{
    localserver::RouletteGame game;
    auto reply = game.enterReply();
    // Drop the combos of two single numbers from the level.
    auto& combos = reply["themes"][0]["combos"];
    json kept = json::array();
    for (auto& c : combos)
        if (c["table_ids"] != "17" && c["table_ids"] != "18")
            kept.push_back(c);
    combos = kept;
    RouletteScreen r({ .enter = reply });
    r.chooseChip(k100);
    r.tapCell("combo17");
    r.tapCell("combo18");
    // The error reply only ends the round quickly; the test looks at the request, which has been
    // sent by then.
    r.s.tableHttps.reply("/roulette/spin", R"({"code":400})");
    r.tap("btnSpin");
    r.s.settle();
    auto sent = r.spinRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["bets"], json({ { "0", "200" } }));
}

// Follows the zoom through a round: onto the field when a chip is chosen, onto the wheel at the
// spin, out to full size for the result, and in again for the next bets.
TEST(RouletteGameUI, SmallScreensZoomOnTheFieldTheWheelAndBackAndPan)
{
    RouletteScreen r({ 1136, 640, 326 });
    auto* ui = r.ui();
    ASSERT_TRUE(ui->needZoooming());
    // The layout is 960 wide and this screen 1136, which leaves (1136 - 960) / 2 = 88 on each
    // side. Controls are shifted by that margin, so the lobby button goes from 16 to 104 and spin
    // from 780 to 692.
    double m = 88;
    EXPECT_EQ(r.child("userArea").x(), -m);
    EXPECT_EQ(r.child("btnLobby").x(), 16 + m);
    EXPECT_EQ(r.child("btnSpin").x(), 780 - m);
    auto& box = *ui->mcContainer();
    EXPECT_EQ(box.scaleX(), 1);
    // At full size a touch pans nothing.
    r.s.stage->pointerDown(400, 300);
    r.s.stage->pointerMove(300, 200);
    r.s.stage->pointerUp(300, 200);
    EXPECT_EQ(box.x(), 0);

    r.chooseChip(k100);
    ASSERT_TRUE(ui->zoomPoint());
    // Dragging stays off while the zoom is moving the container, since both set its position, and
    // comes on when the zoom has finished.
    EXPECT_FALSE(ui->dragEnabled());
    r.s.advance(1000);
    r.s.frames(1);
    EXPECT_DOUBLE_EQ(box.scaleX(), RouletteGameUI::zScale);
    EXPECT_TRUE(ui->dragEnabled());
    // Panning, held within the zoomed rectangle.
    r.s.stage->pointerDown(500, 300);
    // The drag asks for 400 in each direction, more than the enlarged picture has to give, so the
    // position stops at the limit where its right and bottom edges meet the stage's.
    r.s.stage->pointerMove(100, -100);
    EXPECT_NEAR(box.x(), 960 * (1 - RouletteGameUI::zScale), 1e-9);
    EXPECT_NEAR(box.y(), 640 * (1 - RouletteGameUI::zScale), 1e-9);
    r.s.stage->pointerUp(100, -100);
    // With the pointer released, further movement must not pan.
    r.s.stage->pointerMove(600, 600);
    EXPECT_NEAR(box.x(), 960 * (1 - RouletteGameUI::zScale), 1e-9);

    r.tapCell("combo17");
    r.scriptSpin(17);
    r.tap("btnSpin");
    EXPECT_EQ(ui->zoomPoint()->x, r.child("mcRotator").x());
    r.s.settle();
    for (int i = 0; i < 24 * 60 && !played(r, "roulette_cell17"); ++i)
        r.s.frames(1);
    EXPECT_FALSE(ui->zoomPoint());
    r.s.advance(1100);
    EXPECT_DOUBLE_EQ(box.scaleX(), 1);
    ASSERT_TRUE(r.finishRound());
    EXPECT_TRUE(ui->zoomPoint());
}

// Points near a corner cannot be centred without showing empty space beyond the picture. At scale
// 1.3 the container may stand between 0 and 960 * (1 - 1.3) = -288 across, and between 0 and 640 *
// (1 - 1.3) = -192 down.
TEST(RouletteGameUI, ZoomingNearTheCornersStaysWithinTheStage)
{
    RouletteScreen r({ 1136, 640, 326 });
    auto* ui = r.ui();
    auto& box = *ui->mcContainer();
    ui->zoomInto(platform::Point { 10, 10 });
    r.s.advance(1100);
    EXPECT_EQ(box.x(), 0);
    EXPECT_EQ(box.y(), 0);
    ui->zoomInto(platform::Point { 950, 630 });
    r.s.advance(1100);
    EXPECT_NEAR(box.x(), 960 * (1 - 1.3), 1e-9);
    EXPECT_NEAR(box.y(), 640 * (1 - 1.3), 1e-9);
}

// Size is the pixel diagonal divided by the density. The diagonal of 1136 by 640 is about 1303.9,
// so the two cases use about 210.3 and 207.0 dots per inch, just either side of the limit.
TEST(RouletteGameUI, LargerScreensKeepTheirPlacesAndNeverZoom)
{
    // 6.2 inches is small; 6.3 is not.
    struct Case {
        double dpi;
        bool small;
    };
    for (auto c : { Case { std::sqrt(1136.0 * 1136 + 640 * 640) / 6.2, true }, Case { std::sqrt(1136.0 * 1136 + 640 * 640) / 6.3, false } }) {
        RouletteScreen r({ 1136, 640, c.dpi });
        EXPECT_EQ(r.ui()->needZoooming(), c.small) << c.dpi;
        EXPECT_EQ(r.child("btnLobby").x(), c.small ? 104 : 16);
        r.chooseChip(k100);
        EXPECT_EQ(bool(r.ui()->zoomPoint()), c.small);
    }
}

// The balance of 100 can never cover a chip of 500, so each tap is refused and raises the warning.
// The second refusal comes while the first warning is fully visible; it has to move and start
// again from transparent instead of running on.
TEST(RouletteGameUI, TheWarningRestartsAtTheNewPointerAndFades)
{
    RouletteScreen r({ .chips = "100" });
    r.chooseChip(k500);
    r.tapCell("combo17");
    auto& warning = r.child("mcWarning");
    double firstX = warning.x();
    r.s.advance(700);
    EXPECT_EQ(warning.alpha(), 1);
    r.tapCell("combo36");
    EXPECT_NE(warning.x(), firstX);
    EXPECT_EQ(warning.alpha(), 0);
    r.s.advance(500 + 500 + 1500 + 100);
    EXPECT_FALSE(warning.visible());
}

TEST(RouletteGameUI, ChipButtonsLiftUnderThePointerAndTheTowerGlowsOnlyWhenItSpins)
{
    RouletteScreen r;
    auto& chip = *r.controls().btnBet(1);
    double rest = chip.y();
    auto centre = chip.localToGlobal({ 0, 0 });
    r.s.stage->pointerMove(centre.x, centre.y);
    r.s.advance(300);
    // Screen y grows downwards, so lifting the button means subtracting from its resting place.
    // Leaving must restore that exact value, or repeated hovering would make the button drift.
    EXPECT_DOUBLE_EQ(chip.y(), rest - RouletteGameUI::kChipLift);
    EXPECT_TRUE(played(r, "roulette_bet_over"));
    r.s.stage->pointerMove(5, 300);
    r.s.advance(300);
    EXPECT_DOUBLE_EQ(chip.y(), rest);

    auto& tower = r.child("mcTower");
    EXPECT_FALSE(tower.mouseEnabled());
    r.chooseChip(k100);
    r.tapCell("combo17");
    // The tower takes the pointer only while there is a stake to spin. Clearing the bets has to
    // remove both the pointer handling and the glow.
    EXPECT_TRUE(tower.mouseEnabled());
    auto t = tower.getBounds(nullptr);
    r.s.stage->pointerMove(t.x + t.width / 2, t.y + t.height / 2);
    EXPECT_FALSE(tower.filters().empty());
    r.tap("btnClearBets");
    EXPECT_TRUE(tower.filters().empty());
    EXPECT_FALSE(tower.mouseEnabled());
}

TEST(RouletteGameUI, AShakeShrinksOverItsLastFramesAndComesToRest)
{
    RouletteScreen r;
    // A constant source makes the shake predictable: zero is the lowest draw and pushes both axes
    // the same way, here by -5 on the first frame. After ten frames in all the target must be back
    // exactly where it stood.
    platform::Random::setSource([] { return 0.0; });
    auto target = r.child("mcMonitor").self();
    double x = target->x(), y = target->y();
    r.ui()->shake(target, 10, 30);
    r.s.frames(1);
    EXPECT_DOUBLE_EQ(target->x(), x - 5);
    EXPECT_DOUBLE_EQ(target->y(), y - 5);
    r.s.frames(9);
    EXPECT_DOUBLE_EQ(target->x(), x);
    EXPECT_DOUBLE_EQ(target->y(), y);
    // The random source is shared by the whole process, so it is put back before other tests draw
    // from it.
    platform::Random::reset();
}
