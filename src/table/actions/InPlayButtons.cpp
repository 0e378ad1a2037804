/*
 * Runs the local player's decision controls from server events. PLAYER_WAITING for the local seat
 * leads to onYourTurn(), which first lets a ticked pre-bet answer and otherwise shows the buttons
 * and the slider; for another seat it offers the ticks instead. Clicks end in sendAction(), which
 * turns the slider's notch into an amount, sends it through a hook or the server link and hides
 * the bar. m_tags tells which action a place stands for at the moment, and m_playerActive whether
 * ticks are offered. The table listeners last only while the clip is on the stage.
 */
#include "table/actions/InPlayButtons.h"

#include "core/Action.h"
#include "core/Game.h"
#include "core/events/ButtonEvent.h"
#include "core/events/HouseEvent.h"
#include "core/model/PlayerObject.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "core/sound/SoundManager.h"
#include "core/ui/ButtonControl.h"
#include "core/ui/SliderControl.h"
#include "core/ui/UIHelpers.h"
#include "platform/display/MouseEvent.h"
#include "table/Seat.h"
#include "table/TableLinks.h"
#include "table/actions/InPlayButtonStates.h"

#include <algorithm>
#include <cmath>

namespace pelorax {

using R = ReplyFields;
using nlohmann::json;

namespace {

// A label's index is also that of its tick clip and of its row in kTickActions, so the two tables
// must be reordered together.
constexpr std::array<std::string_view, InPlayButtons::kTicks> kTickLabels { "Fold", "Call Any", "Check", "Check/Fold", "All In" };
// The action each tick takes on the player's turn: the first of its two that is allowed.
constexpr std::array<std::array<std::string_view, 2>, InPlayButtons::kTicks> kTickActions { {
    { Action::FOLD, {} },
    { Action::CALL, Action::CHECK },
    { Action::CHECK, {} },
    { Action::CHECK, Action::FOLD },
    { Action::ALLIN, {} },
} };

// Rows of kTickActions with a single action are padded with an empty name; refusing it here keeps
// the padding from matching an empty string in the request.
bool allows(const std::vector<std::string>& allowed, std::string_view action)
{
    return !action.empty() && std::find(allowed.begin(), allowed.end(), action) != allowed.end();
}

// A value that yields no amount counts as 0, for which layoutNotches() forms no notches, so the
// slider then offers all in only.
ChipAmount amountOf(const json& value) { return chipAmountFromJson(value).value_or(0); }

SoundManager* sounds()
{
    auto* game = Game::getInstance();
    return game ? &game->getSoundManager() : nullptr;
}

void setShown(const std::shared_ptr<platform::DisplayObject>& object, bool shown)
{
    if (object)
        object->setVisible(shown);
}

}

InPlayButtons::InPlayButtons()
    : MovieClip("InPlayButtons")
{
    stop();
    for (int i = 0; i < kPlaces; ++i) {
        auto n = std::to_string(i);
        m_places[i] = getChildByName("ytBtn" + n);
        m_placeTexts[i] = getChildByName<platform::TextField>("ytText" + n);
        // Labels are taken out of mouse handling so that they do not catch clicks meant for the
        // buttons.
        if (m_placeTexts[i])
            m_placeTexts[i]->setMouseEnabled(false);
        if (m_places[i])
            m_subscriptions.push_back(m_places[i]->addEventListener(platform::MouseEvent::CLICK, [this, i](platform::Event&) {
                // The tag is read when the click comes, so this one listener serves whatever
                // action the place carries that turn; an empty tag sends nothing.
                if (!m_tags[i].empty())
                    sendAction(m_tags[i]);
            }));
        m_ticks[i] = getChildByName<InPlayButtonStates>("chkBtn" + n);
        m_tickTexts[i] = getChildByName<platform::TextField>("chk" + n + "Text");
        if (m_tickTexts[i])
            m_tickTexts[i]->setMouseEnabled(false);
    }
    // The resting height is kept because onYourTurn() lifts this label by kCallLabelRise when an
    // amount stands under it, and must start from the same height each turn.
    if (m_placeTexts[4])
        m_callLabelY = m_placeTexts[4]->y();
    m_callTxtValue = getChildByName<platform::TextField>("callTxtValue");
    if (m_callTxtValue)
        m_callTxtValue->setMouseEnabled(false);
    m_raiseSlider = getChildByName<platform::MovieClip>("raiseSlider");
    if (m_raiseSlider) {
        m_raiseSlider->gotoAndStop(1);
        m_raiseTitle = m_raiseSlider->getChildByName<platform::TextField>("raiseTitle");
        m_raiseValue = m_raiseSlider->getChildByName<platform::TextField>("raiseValue");
        m_raiseBtn = m_raiseSlider->getChildByName("raiseBtn");
        m_raiseAllInBtn = m_raiseSlider->getChildByName("raiseAllInBtn");
    }
    m_showCardsBtn = getChildByName("showCardsBtn");

    hidePlaces();
    hideTicks();
    setShown(m_showCardsBtn, false);

    // These two listeners last as long as the clip; the ones they set up go into m_tableEvents and
    // are dropped whenever the clip leaves the stage.
    m_subscriptions.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); }));
    m_subscriptions.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event&) { onRemovedFromStage(); }));
}

// Defined here, where SliderControl is a complete type, as deleting it through the unique_ptr
// requires; the header only declares the class.
InPlayButtons::~InPlayButtons() = default;

// ---- On the stage -----------------------------------------------------------------------

void InPlayButtons::onAddedToStage()
{
    // Dropping the old subscriptions first keeps a repeated ADDED_TO_STAGE from handling each
    // table event twice.
    m_tableEvents.clear();
    if (auto* server = tableServer()) {
        auto on = [this, server](std::string_view type, void (InPlayButtons::*handler)(HouseEvent&)) {
            m_tableEvents.push_back(server->on<HouseEvent>(type, [this, handler](HouseEvent& e) { (this->*handler)(e); }));
        };
        on(HouseEvent::PLAYER_WAITING, &InPlayButtons::onPlayerWaiting);
        on(HouseEvent::PLAYER_ACTION, &InPlayButtons::onPlayerAction);
        on(HouseEvent::BETTINGROUND_COMPLETED, &InPlayButtons::onBettingRoundCompleted);
        on(HouseEvent::GAMEROUND_NEW, &InPlayButtons::onNewGameRound);
        on(HouseEvent::GAMEROUND_WINNERS, &InPlayButtons::onWinners);
        on(HouseEvent::GAMEROUND_HAND_SHOWN, &InPlayButtons::onHandShown);
        on(HouseEvent::GAMEROUND_COMPLETED, &InPlayButtons::onGameRoundCompleted);
        on(HouseEvent::TABLE_STANDUP, &InPlayButtons::onStandUp);
    }
    if (m_raiseSlider) {
        auto runner = m_raiseSlider->getChildByName("runner");
        auto handle = m_raiseSlider->getChildByName<platform::Sprite>("handle");
        if (runner)
            runner->setMouseEnabled(false);
        if (runner && handle) {
            m_thumbStart = handle->x();
            // This range is provisional: updateSlider() sets the real one from the notch count
            // each time a raise is offered.
            m_slider = std::make_unique<SliderControl>(handle, runner, 0.0, double(kMostNotches), [this](double v) { onSlide(v); });
        }
        if (m_raiseValue)
            m_raiseValue->setText("$0");
        if (m_raiseTitle)
            m_raiseTitle->setText("Raise");
        // Both buttons ask for RAISE; sendAction() decides from the notch whether it goes out as
        // ALLIN, so the all-in button needs no path of its own.
        for (auto& button : { m_raiseBtn, m_raiseAllInBtn })
            if (button)
                m_tableEvents.push_back(button->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { sendAction(Action::RAISE); }));
        m_raiseSlider->setVisible(false);
    }
    for (auto& tick : m_ticks)
        if (tick)
            m_tableEvents.push_back(tick->addEventListener(ButtonEvent::STATE_CHANGED, [this](platform::Event& e) {
                auto* changed = dynamic_cast<ButtonEvent*>(&e);
                if (auto* source = changed ? dynamic_cast<InPlayButtonStates*>(changed->source) : nullptr)
                    onPrebetButton(*source, changed->data == true);
            }));
}

void InPlayButtons::onRemovedFromStage()
{
    m_slider.reset();
    m_tableEvents.clear();
}

// ---- Showing and hiding -----------------------------------------------------------------

void InPlayButtons::hidePlaces()
{
    for (int i = 0; i < kPlaces; ++i) {
        setShown(m_places[i], false);
        setShown(m_placeTexts[i], false);
    }
    setShown(m_callTxtValue, false);
}

void InPlayButtons::hideTicks()
{
    for (int i = 0; i < kTicks; ++i) {
        setShown(m_ticks[i], false);
        setShown(m_tickTexts[i], false);
    }
}

// Only hides: the ticked flags, the tags and the show-cards button stay as they are, which lets
// onYourTurn() call this before firePrebet() reads the ticks.
void InPlayButtons::hideBar()
{
    hidePlaces();
    hideTicks();
    setShown(m_raiseSlider, false);
}

void InPlayButtons::showPlace(int place, std::string_view label, std::string_view action)
{
    m_tags[place] = std::string(action);
    setShown(m_places[place], true);
    if (auto& text = m_placeTexts[place]) {
        text->setText(std::string(label));
        text->setVisible(true);
    }
}

// ---- The turn ---------------------------------------------------------------------------

void InPlayButtons::onYourTurn(const json& request)
{
    // An `actions` field that is missing or no array leaves this list empty, in which case no
    // pre-bet fires and no button is shown.
    std::vector<std::string> allowed;
    if (auto& actions = R::field(request, "actions"); actions.is_array())
        for (auto& a : actions)
            if (a.is_string())
                allowed.push_back(a.get<std::string>());

    hideBar();
    // Must come before resetPrebetButtons(), which clears the flags this reads. When a pre-bet
    // fires, the turn is already answered and nothing is shown or sounded as a new turn.
    if (firePrebet(allowed))
        return;
    resetPrebetButtons();
    if (auto* s = sounds())
        s->onPlayerTurn();

    // Old tags are dropped so that a place not offered this turn carries no action.
    m_tags = {};
    if (allows(allowed, Action::FOLD))
        showPlace(0, "Fold", Action::FOLD);
    // Check and Call share place 4, so Check wins when a request allows both.
    bool check = allows(allowed, Action::CHECK);
    bool call = !check && allows(allowed, Action::CALL);
    if (m_placeTexts[4])
        m_placeTexts[4]->setY(m_callLabelY);
    if (check) {
        showPlace(4, "Check", Action::CHECK);
    } else if (call) {
        showPlace(4, "Call", Action::CALL);
        ChipAmount amount = callValueYT();
        if (m_callTxtValue)
            m_callTxtValue->setText(UIHelpers::numberToDollarString(amount));
        // With nothing to call according to the bets shown, the label stays at its resting height
        // and no amount appears.
        if (amount != 0) {
            if (m_placeTexts[4])
                m_placeTexts[4]->setY(m_callLabelY - kCallLabelRise);
            setShown(m_callTxtValue, true);
        }
    }
    // With a raise on offer the All In button is left out, since the top of the slider sends ALLIN
    // as well.
    if (allows(allowed, Action::RAISE) || allows(allowed, Action::RERAISE)) {
        m_roomMinSt = amountOf(R::field(request, "raiseMin"));
        m_roomMaxSt = amountOf(R::field(request, "raiseMax"));
        showSlider(allows(allowed, Action::RAISE) ? "Raise" : "Re-raise");
    } else if (allows(allowed, Action::ALLIN)) {
        // All In takes the free place: beside Call or Check, else the place of Call.
        if (call || check)
            showPlace(2, "All In", Action::ALLIN);
        else
            showPlace(4, "All In", Action::ALLIN);
    }
}

// With bets of 50, 200 and 120 on the table, 50 of them the local player's own, the result is 200
// - 50 = 150. Without a local seat the own bet counts as 0, so the largest bet comes back whole.
ChipAmount InPlayButtons::callValueYT() const
{
    if (!m_hooks.seatBet)
        return 0;
    ChipAmount largest = 0;
    for (int seat = 1; seat <= 9; ++seat)
        largest = std::max(largest, m_hooks.seatBet(seat));
    int own = localSeatNumber();
    ChipAmount mine = own > 0 ? m_hooks.seatBet(own) : ChipAmount(0);
    return largest > mine ? ChipAmount(largest - mine) : ChipAmount(0);
}

// ---- The raise slider -------------------------------------------------------------------

InPlayButtons::NotchLayout InPlayButtons::layoutNotches(const ChipAmount& raiseMin, const ChipAmount& raiseMax)
{
    // Without a positive minimum no notch size can be formed: all in is the only raise.
    if (raiseMin <= 0 || raiseMax <= 0)
        return { 0, 0 };
    // A maximum below the minimum leaves the one amount the player can still raise to.
    ChipAmount low = std::min(raiseMin, raiseMax);
    ChipAmount size = low;
    // The + 1 counts the minimum itself as a notch. For 20 to 3220 the count is 3200 / 20 + 1 =
    // 161, too many; size 40 gives 81 and size 80 gives 41, so the result is 41 notches of 80. The
    // last one, notch 40, is 20 + 40 * 80 = 3220, so no notch goes past the maximum.
    ChipAmount count = (raiseMax - low) / size + 1;
    // The size doubles, so the count halves each time: the loop ends after at most as many
    // turns as the amounts have bits.
    while (count > kMostNotches) {
        size *= 2;
        count = (raiseMax - low) / size + 1;
    }
    // The loop has brought the count down to kMostNotches or less, so the narrowing cannot
    // overflow.
    return { size, static_cast<std::int64_t>(count) };
}

ChipAmount InPlayButtons::getSliderVal(std::int64_t notch) const
{
    // Tested before the minimum, so that with no notches at all even notch 0 gives the maximum.
    if (notch >= m_numNotches)
        return m_roomMaxSt;
    if (notch <= 0)
        return m_roomMinSt;
    // With a minimum of 20 and a notch of 80, notch 3 is 20 + 3 * 80 = 260.
    return m_roomMinSt + ChipAmount(notch) * m_notchVal;
}

void InPlayButtons::showSlider(std::string_view title)
{
    if (!m_raiseSlider)
        return;
    if (m_raiseTitle)
        m_raiseTitle->setText(std::string(title));
    m_raiseSlider->setVisible(true);
    // The handle goes back by hand to match the notch 0 that updateSlider() sets; without it the
    // handle and the amount shown would disagree.
    if (auto handle = m_raiseSlider->getChildByName("handle"))
        handle->setX(m_thumbStart);
    updateSlider();
}

void InPlayButtons::updateSlider()
{
    m_sliderNotchVal = 0;
    // With a minimum of 100 and a maximum of 60 this gives one notch of 60. The minimum is then
    // lowered to 60, so notch 0 shows 60 and sendAction() sends it as ALLIN.
    auto layout = layoutNotches(m_roomMinSt, m_roomMaxSt);
    m_notchVal = layout.notchVal;
    m_numNotches = layout.numNotches;
    // A maximum below the minimum: the one notch holds the maximum.
    if (m_roomMaxSt < m_roomMinSt && m_numNotches > 0)
        m_roomMinSt = m_roomMaxSt;
    // The scale runs one step past the notch count to give all in a stretch of its own: with 41
    // notches it is 0 to 42, where 0 to 40 are amounts and 41 and 42 mean all in.
    if (m_slider)
        m_slider->setScale(0, double(m_numNotches + 1));
    updateValue();
}

void InPlayButtons::onSlide(double value)
{
    double top = double(m_numNotches + 1);
    // A handle between two notches counts as the lower one: 7.9 gives notch 7.
    m_sliderNotchVal = static_cast<std::int64_t>(std::clamp(std::floor(value), 0.0, top));
    updateValue();
}

void InPlayButtons::updateValue()
{
    if (m_raiseValue)
        m_raiseValue->setText(UIHelpers::numberToDollarString(getSliderVal(m_sliderNotchVal)));
    // When there are no notches this holds at notch 0 already, so the panel opens in its all-in
    // form.
    bool allIn = m_sliderNotchVal >= m_numNotches;
    if (m_raiseSlider)
        m_raiseSlider->gotoAndStop(allIn ? 2 : 1);
    setShown(m_raiseTitle, !allIn);
    setShown(m_raiseValue, !allIn);
    setShown(m_raiseBtn, !allIn);
    setShown(m_raiseAllInBtn, allIn);
}

// ---- Sending ----------------------------------------------------------------------------

void InPlayButtons::sendAction(std::string_view action)
{
    if (auto* s = sounds())
        s->onPlayerAction();
    std::string_view name = action;
    // Stays 0 for everything but a raise below the maximum; ALLIN carries no amount either.
    ChipAmount bet = 0;
    if (action == Action::RAISE || action == Action::RERAISE) {
        ChipAmount amount = getSliderVal(m_sliderNotchVal);
        // The amount decides, not the button pressed. With 41 notches of 80 from 20 to 3220, notch
        // 40 still shows the raise button, but its 3220 equals the maximum and goes out as ALLIN.
        // A re-raise is sent under the name RAISE.
        if (amount >= m_roomMaxSt) {
            name = Action::ALLIN;
        } else {
            name = Action::RAISE;
            bet = amount;
        }
    }
    if (m_hooks.sendAction)
        m_hooks.sendAction(name, bet);
    else if (auto* server = tableServer())
        server->sendAction(name, bet);
    // Hiding the bar right after sending keeps a second click from answering the same turn again.
    hideBar();
}

void InPlayButtons::showCards(int seatNumber)
{
    if (!m_showCardsBtn)
        return;
    m_showCardsBtn->setVisible(true);
    // One handler at a time: one click always sends one message.
    m_showCardsClick = m_showCardsBtn->addEventListener(platform::MouseEvent::CLICK, [this, seatNumber](platform::Event&) {
        m_showCardsBtn->setVisible(false);
        m_showCardsClick.reset();
        if (m_hooks.sendShowHand)
            m_hooks.sendShowHand(seatNumber);
        else if (auto* server = tableServer())
            server->sendShowHand(seatNumber);
    });
}

// ---- Pre-bet ticks ----------------------------------------------------------------------

void InPlayButtons::updatePrebetButtons()
{
    // The same call offers the ticks to a player in the hand and withdraws them from one who
    // folded or went all in. The flags are not touched, so a choice ticked while one opponent
    // decides is still there when the next one does.
    for (int i = 0; i < kTicks; ++i) {
        if (auto& text = m_tickTexts[i]) {
            text->setText(std::string(kTickLabels[i]));
            text->setVisible(m_playerActive);
        }
        if (auto& tick = m_ticks[i]) {
            tick->setVisible(m_playerActive);
            setTouchable(tick.get(), m_playerActive);
        }
    }
}

void InPlayButtons::resetPrebetButtons()
{
    for (auto& tick : m_ticks)
        if (tick)
            tick->reset();
    hideTicks();
}

void InPlayButtons::onPrebetButton(InPlayButtonStates& source, bool ticked)
{
    if (!ticked)
        return;
    // Ticking one clears the others, so a single choice stands. reset() dispatches nothing, so
    // this does not come back here.
    for (auto& tick : m_ticks)
        if (tick && tick.get() != &source)
            tick->reset();
}

bool InPlayButtons::firePrebet(const std::vector<std::string>& allowed)
{
    for (int i = 0; i < kTicks; ++i) {
        if (!m_ticks[i] || !m_ticks[i]->isChecked())
            continue;
        // A ticked Check/Fold sends CHECK when the request allows it and FOLD when only that is
        // left. A ticked Check that is not allowed finds no match, and the player is asked
        // instead.
        for (auto action : kTickActions[i])
            if (allows(allowed, action)) {
                // Cleared before sending, so that the choice cannot act twice, even if sending
                // sets off further events at once.
                resetPrebetButtons();
                sendAction(action);
                return true;
            }
    }
    return false;
}

// ---- Table events -----------------------------------------------------------------------

void InPlayButtons::onPlayerWaiting(HouseEvent& e)
{
    int local = localSeatNumber();
    // Without a local seat no event counts as the local player's turn; a mere watcher falls
    // through to the ticks, which m_playerActive then keeps hidden.
    if (local > 0 && Seat::seatOf(e.data, "seatNumber") == local) {
        onYourTurn(e.data);
        return;
    }
    hideBar();
    updatePrebetButtons();
}

void InPlayButtons::onPlayerAction(HouseEvent& e)
{
    int local = localSeatNumber();
    if (local <= 0 || Seat::seatOf(e.data, "seatNumber") != local)
        return;
    auto action = R::text(R::field(e.data, "action"));
    // Neither a folded nor an all-in player decides anything more this hand. The flag goes down
    // before updatePrebetButtons() reads it below.
    if (action == Action::FOLD || action == Action::ALLIN)
        m_playerActive = false;
    // The turn is over, also when the server decided it: its buttons take no more clicks.
    hidePlaces();
    setShown(m_raiseSlider, false);
    // This unticks and hides; the call after it shows the ticks again if the player is still in
    // the hand.
    resetPrebetButtons();
    updatePrebetButtons();
}

void InPlayButtons::onBettingRoundCompleted(HouseEvent&)
{
    // A choice made for one betting round does not carry over into the next. The ticks come back
    // when another seat is waited for.
    resetPrebetButtons();
    hideBar();
}

void InPlayButtons::onNewGameRound(HouseEvent& e)
{
    resetPrebetButtons();
    int local = localSeatNumber();
    bool listed = false;
    if (auto& players = R::field(e.data, "players"); players.is_array() && local > 0)
        listed = std::any_of(players.begin(), players.end(), [local](const json& p) { return Seat::seatOf(p, "seat") == local; });
    // The in-hand flag belongs to this hand only: a hand that does not list the local seat
    // leaves him out, whatever the last one did.
    m_playerActive = listed;
    if (listed) {
        hidePlaces();
        setShown(m_raiseSlider, false);
        updatePrebetButtons();
    }
    m_showCardsFlag = false;
}

void InPlayButtons::onWinners(HouseEvent& e)
{
    int local = localSeatNumber();
    bool soleWinner = false;
    if (auto& pots = R::field(e.data, "pots"); pots.is_array() && local > 0)
        for (auto& pot : pots) {
            auto& winners = R::field(pot, "winners");
            // Winners [3] count for seat 3, a split pot [3, 5] does not. One pot won alone is
            // enough, even if another pot went elsewhere.
            if (winners.is_array() && winners.size() == 1 && winners[0].is_number_integer() && winners[0].get<int>() == local)
                soleWinner = true;
        }
    if (soleWinner && !m_showCardsFlag)
        showCards(local);
    m_playerActive = false;
    resetPrebetButtons();
    // The show-cards button is not part of what this hides, so an offer just made stays up until
    // the round is completed.
    hideBar();
}

// A hand shown by whichever seat suppresses the offer in onWinners() until the next GAMEROUND_NEW
// clears the flag.
void InPlayButtons::onHandShown(HouseEvent&) { m_showCardsFlag = true; }

void InPlayButtons::onGameRoundCompleted(HouseEvent&)
{
    // The offer ends with the round even when the player never answered it.
    setShown(m_showCardsBtn, false);
    m_showCardsClick.reset();
}

void InPlayButtons::onStandUp(HouseEvent& e)
{
    auto local = localPlayer();
    auto id = R::text(R::field(e.data, "playerId"));
    // Matched by player id rather than seat, so another player standing up leaves the bar alone;
    // an event without an id matches nobody.
    if (!local || id.empty() || id != local->getId())
        return;
    // A player who stands up is out of the hand: nothing of the bar stays for him.
    m_playerActive = false;
    hideBar();
}

}
