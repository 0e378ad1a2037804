/*
 * Plays the chip movements of a hand one step at a time: server events are queued as they arrive,
 * and a step ends by calling its done callback, at once or after its last flight, which lets the
 * next one start. Bets fly to a seat's stack, a completed betting round carries them to the main
 * pot and fills new side pots, and the winners step sends the pots out to the seats. Amounts live
 * in the ChipStack objects, so a step works with what earlier steps left there.
 */
#include "table/chips/Chips.h"

#include "core/Constants.h"
#include "core/events/HouseEvent.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "core/ui/ChipHelper.h"
#include "platform/library/Library.h"
#include "platform/time/Random.h"
#include "table/GameUI.h"
#include "table/Seat.h"
#include "table/TableLinks.h"
#include "table/chips/ChipAnimationEvent.h"
#include "table/chips/ChipStack.h"
#include "table/chips/TableSound.h"

#include <algorithm>

namespace pelorax {

using R = ReplyFields;
using nlohmann::json;

namespace {

constexpr std::array<std::string_view, 7> kHandEvents { HouseEvent::TABLE_RECEIVED, HouseEvent::GAMEROUND_NEW,
    HouseEvent::GAMEROUND_COMPLETED, HouseEvent::GAMEROUND_WINNERS, HouseEvent::BETTINGROUND_NEW,
    HouseEvent::BETTINGROUND_COMPLETED, HouseEvent::PLAYER_ACTION };

ChipAmount amountOf(const json& value) { return chipAmountFromJson(value).value_or(0); }

// Accepts only whole numbers from 1 to kSeats; a 3 sent as text gives 0, which callers treat as no
// seat. The value is narrowed after the range test, so a huge number cannot wrap into a real seat.
int seatNumberOf(const json& value)
{
    if (!value.is_number_integer())
        return 0;
    auto n = value.get<long long>();
    return n >= 1 && n <= Chips::kSeats ? static_cast<int>(n) : 0;
}

// Needs a seat number of 1 or more: 0 would wrap round to a huge index.
std::size_t index(int seatNumber) { return static_cast<std::size_t>(seatNumber - 1); }

platform::Point placeOf(const ChipStack& stack) { return { stack.x(), stack.y() }; }

}

Chips::Chips()
    : MovieClip("Chips")
{
    stop();
    setMouseEnabled(false);
    setMouseChildren(false);
    auto stackNamed = [this](const std::string& name) {
        auto stack = getChildByName<ChipStack>(name);
        if (!stack) { // a layout without the place still gets a stack, so that the steps never meet a hole
            stack = std::make_shared<ChipStack>();
            stack->setName(name);
            addChild(stack);
        }
        return stack;
    };
    for (int i = 0; i < kSeats; ++i) {
        auto s = std::to_string(i);
        m_chips[static_cast<std::size_t>(i)] = stackNamed("s" + s + "Chip");
        m_splitChips1[static_cast<std::size_t>(i)] = stackNamed("s" + s + "ChipSplitLayer2");
        m_splitChips2[static_cast<std::size_t>(i)] = stackNamed("s" + s + "ChipSplitLayer3");
    }
    m_chipPot = stackNamed("chipPot");
    m_splitPot1 = stackNamed("splitPot1");
    m_splitPot2 = stackNamed("splitPot2");

    // A bet's path starts at the seat's chipOrigins entry and ends where the seat's stack lies, so
    // this has to follow the lookups above.
    for (std::size_t i = 0; i < kSeats; ++i)
        m_chipPos[i] = { chipOrigins[i].x, chipOrigins[i].y, m_chips[i]->x(), m_chips[i]->y() };

    // The three right-hand seats show their labels to the left of the chips.
    for (std::size_t i = 0; i < 3; ++i)
        for (auto* stack : { m_chips[i].get(), m_splitChips1[i].get(), m_splitChips2[i].get() }) {
            if (auto label = stack->getChildByName("chipVal"))
                label->setX(-67.7);
            if (auto bg = stack->getChildByName("ChipValBg"))
                bg->setX(-64.45);
        }
    for (auto* pot : { m_chipPot.get(), m_splitPot1.get(), m_splitPot2.get() }) {
        if (auto bg = pot->getChildByName("centreChipValBg"))
            bg->setAlpha(0.7);
        if (auto bg = pot->getChildByName("ChipValBg"))
            bg->setAlpha(0);
    }
    for (auto* pot : { m_chipPot.get(), m_splitPot1.get(), m_splitPot2.get() })
        pot->setChipCount(0);
    hideSeatStacks();
    for (auto* pot : { m_chipPot.get(), m_splitPot1.get(), m_splitPot2.get() })
        pot->setVisible(false);

    if (auto* server = tableServer())
        for (auto type : kHandEvents)
            m_serverEvents.push_back(server->on<HouseEvent>(type, [this](HouseEvent& e) { onReceiveMessage(e); }));
    m_serverEvents.push_back(addEventListener(ChipAnimationEvent::SPLIT_POT_ANIMATIONS_COMPLETE, [this](platform::Event&) { finishedAnimations(); }));
    // The flight-end listener sits in the same list as the server's, so leaving the stage drops
    // both. This listener is kept in another list and so does not discard itself while it runs.
    m_subscriptions.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() == this)
            m_serverEvents.clear();
    }));
}

Chips::~Chips() = default;

// Reads the amount on the seat's stack, so a bet counts from the start of its queued step, not
// from the arrival of its message.
ChipAmount Chips::getSeatBet(int seatNumber) const
{
    if (seatNumber < 1 || seatNumber > kSeats)
        return 0;
    return m_chips[index(seatNumber)]->getChipCount();
}

// Seats are named from 0, so seat number 3 is looked up as "seat2". This layer's parent is
// searched only when there is no current GameUI; the result is null when no such Seat is found.
Seat* Chips::seatAt(int seatNumber) const
{
    const std::string name = "seat" + std::to_string(seatNumber - 1);
    platform::DisplayObjectContainer* screen = GameUI::current();
    if (!screen)
        screen = parent();
    if (!screen)
        return nullptr;
    return dynamic_cast<Seat*>(screen->getChildByName(name).get());
}

// ---- The queue -------------------------------------------------------------------------

void Chips::onReceiveMessage(HouseEvent& e)
{
    m_messageQueue.push_back({ e.type(), e.data });
    processMessages(false);
}

// Steps that end inside their own call are run in this loop rather than by recursion, so a
// long run of steps without animation never deepens the stack.
void Chips::processMessages(bool force)
{
    if (m_messageProcessing && !force)
        return;
    while (!m_messageQueue.empty()) {
        m_messageProcessing = true;
        Message message = std::move(m_messageQueue.front());
        m_messageQueue.pop_front();
        // The number ties the callback to this step. If the step is 5, its first done raises
        // m_step to 6; a second call finds 6 and is ignored, so one step cannot start two
        // successors.
        const std::uint64_t step = ++m_step;
        m_inStep = true;
        m_stepEndedInPlace = false;
        runStep(message, [this, step] {
            if (step != m_step)
                return; // this step has ended already
            ++m_step;
            // Inside runStep() the loop is still active and carries on by itself. After an
            // animation it has returned, so the queue is entered again, with force because
            // m_messageProcessing is still true.
            if (m_inStep)
                m_stepEndedInPlace = true;
            else
                processMessages(true);
        });
        m_inStep = false;
        if (!m_stepEndedInPlace)
            return; // its animation ends it
    }
    m_messageProcessing = false;
}

// Each branch has to see that done gets called, now or later; otherwise m_messageProcessing stays
// set and the queue stands still. The message lives only for this call, so steps that go on
// animating copy the data they need.
void Chips::runStep(const Message& message, std::function<void()> done)
{
    const auto& type = message.type;
    if (type == HouseEvent::GAMEROUND_NEW) {
        blinds(message.data, std::move(done));
    } else if (type == HouseEvent::PLAYER_ACTION) {
        action(message.data, std::move(done));
    } else if (type == HouseEvent::BETTINGROUND_COMPLETED) {
        collect(message.data, std::move(done));
    } else if (type == HouseEvent::GAMEROUND_WINNERS) {
        payment(message.data, std::move(done));
    } else if (type == HouseEvent::TABLE_RECEIVED) {
        joinState(message.data);
        done();
    } else if (type == HouseEvent::GAMEROUND_COMPLETED) {
        clear();
        done();
    } else {
        done(); // a new betting round moves no chips
    }
}

// ---- Pictures and flights --------------------------------------------------------------

platform::DisplayObjectPtr Chips::makeChip(const std::string& colour, platform::Point at, double alpha)
{
    auto chip = platform::Library::instance().create("ChipType");
    if (!chip)
        return nullptr;
    if (auto* clip = chip->asMovieClip())
        clip->gotoAndStop(colour);
    chip->setPosition(at.x, at.y);
    chip->setAlpha(alpha);
    chip->setMouseEnabled(false);
    addChild(chip);
    return chip;
}

Chips::Pictures Chips::makeChips(const ChipAmount& amount, platform::Point at)
{
    Pictures pictures;
    // Alpha 0 keeps new pictures unseen until fly() fades them in.
    for (auto& colour : ChipHelper::getChipArray(amount))
        if (auto chip = makeChip(colour, at, 0))
            pictures.push_back(std::move(chip));
    return pictures;
}

void Chips::removePicture(const platform::DisplayObjectPtr& picture)
{
    if (picture && picture->parent())
        picture->parent()->removeChild(picture.get());
}

// Starts a flight for each picture and calls done after the last landing, or at once for an empty
// list. Landed pictures join the receiver, or leave the display when it is null. The receiver is a
// plain pointer and has to outlive the flight.
void Chips::fly(const Pictures& pictures, platform::Point destination, double seconds, ChipStack* receiver, std::function<void()> done)
{
    if (pictures.empty()) {
        if (done)
            done();
        return;
    }
    const double n = static_cast<double>(pictures.size());
    auto left = std::make_shared<std::size_t>(pictures.size());
    auto end = std::make_shared<std::function<void()>>(std::move(done));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        auto& chip = pictures[i];
        // Arrivals are staggered: four pictures over 2 seconds land after 0.5, 1, 1.5 and 2. The
        // random offset below spreads the landing points.
        double time = seconds * static_cast<double>(i + 1) / n;
        double toX = destination.x + platform::Random::uniform() * kMaxOffset;
        double toY = destination.y + platform::Random::uniform() * kMaxOffset;
        m_tweens.add(chip, "x", &platform::Easing::linear, chip->x(), toX, time);
        // Only the y tween reports the landing; x runs just as long, and the fade is not waited
        // for.
        m_tweens.add(chip, "y", &platform::Easing::linear, chip->y(), toY, time, [this, chip, receiver, left, end] {
            if (receiver)
                receiver->giveChip(chip);
            else
                removePicture(chip);
            if (--*left == 0 && *end)
                (*end)();
        });
        m_tweens.add(chip, "alpha", &platform::Easing::linear, 0, 1, Constants::chipFadeSpeed);
    }
}

// Pictures for added fly in while the label shows total at once: adding 100 to a bet of 50 sends
// pictures worth 100 and shows 150. On landing the whole column is stacked again, old pictures
// included, and done waits for that. Without a valid seat only the sound is played.
void Chips::placeChips(int seat, const ChipAmount& added, const ChipAmount& total, bool allIn, std::function<void()> done)
{
    if (auto* sound = tableSound())
        sound->onPlaceChips(toDecimalString(added), allIn);
    if (seat < 1 || seat > kSeats) {
        done();
        return;
    }
    auto& stack = m_chips[index(seat)];
    stack->setChipCount(total);
    stack->setVisible(true);
    auto& pos = m_chipPos[index(seat)];
    auto pictures = makeChips(added, { pos.startX, pos.startY });
    ChipStack* receiver = stack.get();
    fly(pictures, { pos.endX, pos.endY }, Constants::chipPlaceSpeed, receiver,
        [receiver, done = std::move(done)] { receiver->stackChips(done); });
}

// ---- Steps -----------------------------------------------------------------------------

void Chips::blinds(const json& data, std::function<void()> done)
{
    // Forgets the last hand's side pots, so that collect() takes this hand's first ones as new.
    m_splitPots = json::array();
    const int dealer = seatNumberOf(R::field(data, "dealer"));
    const auto& blindsField = R::field(data, "blinds");
    const ChipAmount small = amountOf(R::field(blindsField, "small"));
    const ChipAmount big = amountOf(R::field(blindsField, "big"));

    std::vector<int> seats;
    const auto& players = R::field(data, "players");
    if (players.is_array())
        for (auto& p : players)
            seats.push_back(seatNumberOf(R::field(p, "seat")));
    const std::size_t n = seats.size();
    std::size_t dealerAt = n;
    // An unreadable seat stays in the list as 0 to keep the positions; the test for 0 stops an
    // unreadable dealer from matching it.
    for (std::size_t p = 0; p < n; ++p)
        if (dealer != 0 && seats[p] == dealer) {
            dealerAt = p;
            break;
        }

    clear();
    // Without the dealer among the players nobody is known to post: the hand's bets show
    // from the actions that follow.
    if (dealerAt == n) {
        done();
        return;
    }
    // The two players after the dealer post, wrapping at the end of the list: with seats 2, 5, 8
    // and dealer 8, seat 2 posts the small blind and seat 5 the big one. With two players the
    // dealer posts the small blind, hence the swap.
    int smallSeat = seats[(dealerAt + 1) % n];
    int bigSeat = seats[(dealerAt + 2) % n];
    if (n == 2)
        std::swap(smallSeat, bigSeat);

    // The seats' own chips drop before a picture flies, and stop at 0 when a player has less than
    // the blind.
    for (auto [seatNumber, blind] : { std::pair { smallSeat, small }, std::pair { bigSeat, big } })
        if (auto* s = seatAt(seatNumber))
            s->setChips(std::max(ChipAmount(0), ChipAmount(s->getChips() - blind)));

    placeChips(smallSeat, small, small, false, [this, bigSeat, big, done = std::move(done)] {
        placeChips(bigSeat, big, big, false, done);
    });
}

void Chips::action(const json& data, std::function<void()> done)
{
    const auto action = R::text(R::field(data, "action"));
    if (action == "FOLD") {
        if (auto* sound = tableSound())
            sound->onDealCard();
        done();
    } else if (action == "CHECK") {
        if (auto* sound = tableSound())
            sound->onPlayerCheck();
        done();
    } else if (action == "CALL" || action == "RAISE" || action == "RERAISE" || action == "ALLIN") {
        placeChips(seatNumberOf(R::field(data, "seatNumber")), amountOf(R::field(data, "bet")),
            amountOf(R::field(data, "betTotal")), action == "ALLIN", std::move(done));
    } else {
        done();
    }
}

// Works in two phases: flights into the pots are started and counted, then finishCollection()
// stacks the pots once the count is back at 0. With no bet on the table the step ends early, but
// the side pot list is updated first.
void Chips::collect(const json& data, std::function<void()> done)
{
    m_currentSplitPots.clear();
    const auto& splitPots = R::field(data, "splitPots");
    if (splitPots.is_array()) {
        // Pots beyond the known list are new: one known pot and a list of three give the indices 1
        // and 2.
        for (std::size_t k = m_splitPots.size(); k < splitPots.size(); ++k)
            m_currentSplitPots.push_back(k);
        m_splitPots = splitPots;
    }

    int highest = 0;
    for (int s = 1; s <= kSeats; ++s)
        if (m_chips[index(s)]->getChipCount() > 0)
            highest = s;
    if (highest == 0) {
        done();
        return;
    }

    if (auto* sound = tableSound())
        sound->onPlaceChips("0", false);
    m_animationCounter = 0;
    // Until the loop has started all flights, a count of 0 does not mean the end; this flag holds
    // the finish back.
    m_collectionStarted = false;
    m_animationCompleteCallback = [this, data, done = std::move(done)] { finishCollection(data, done); };
    for (int s = 1; s <= highest; ++s) {
        auto& bet = m_chips[index(s)];
        if (bet->getChipCount() <= 0)
            continue;
        // The pictures are taken before the amount goes to 0, since setChipCount(0) would remove
        // them from the display.
        auto pictures = bet->takeChips();
        bet->setVisible(false);
        bet->setChipCount(0);
        countedFly(pictures, placeOf(*m_chipPot), *m_chipPot);

        for (std::size_t k : m_currentSplitPots) {
            if (k >= 2)
                continue; // only two side pots have a place on the table
            const auto& pot = m_splitPots[k];
            auto& sidePot = k == 0 ? m_splitPot1 : m_splitPot2;
            const ChipAmount total = amountOf(R::field(pot, "total"));
            sidePot->setChipCount(total);
            sidePot->setVisible(true);
            const auto& inPot = R::field(pot, "playersInPot");
            if (!inPot.is_array() || inPot.empty())
                continue;
            bool member = std::any_of(inPot.begin(), inPot.end(),
                [s](const json& p) { return seatNumberOf(R::field(R::field(p, "seat"), "number")) == s; });
            if (!member)
                continue;
            // The pot is split evenly: with 300 among three members, one who has a bet out sends
            // pictures worth 100. These are new pictures; the bet's own went to the main pot.
            const ChipAmount share = total / ChipAmount(inPot.size());
            auto& shareStack = (k == 0 ? m_splitChips1 : m_splitChips2)[index(s)];
            shareStack->setChipCount(share);
            shareStack->setVisible(true);
            auto& pos = m_chipPos[index(s)];
            countedFly(makeChips(share, { pos.startX, pos.startY }), placeOf(*sidePot), *sidePot);
        }
    }
    m_collectionStarted = true;
    // The count is 0 here when no picture flew, as with bets from joinState(), which have amounts
    // but no pictures.
    if (m_animationCounter == 0 && m_animationCompleteCallback) {
        // The member is cleared before the call because finishing can run the next queued step,
        // whose collect() may store a new callback there.
        auto finish = std::move(m_animationCompleteCallback);
        m_animationCompleteCallback = nullptr;
        finish();
    }
}

void Chips::countedFly(const Pictures& pictures, platform::Point destination, ChipStack& receiver)
{
    if (pictures.empty())
        return; // ends at once and brings the end no closer
    ++m_animationCounter;
    fly(pictures, destination, Constants::chipPotSpeed, &receiver, [this] {
        ChipAnimationEvent e(ChipAnimationEvent::SPLIT_POT_ANIMATIONS_COMPLETE);
        dispatchEvent(e);
    });
}

void Chips::finishedAnimations()
{
    if (m_animationCounter > 0)
        --m_animationCounter;
    if (m_animationCounter == 0 && m_collectionStarted && m_animationCompleteCallback) {
        auto finish = std::move(m_animationCompleteCallback);
        m_animationCompleteCallback = nullptr;
        finish();
    }
}

// Stacks one pot after another, side pots first; a pot without pictures passes straight on. The
// lambdas hold copies of data and done, since they can run long after this call.
void Chips::finishCollection(const json& data, std::function<void()> done)
{
    m_splitPot1->stackChips([this, data, done = std::move(done)] {
        m_splitPot2->stackChips([this, data, done] {
            m_chipPot->stackChips([this, data, done] {
                hideSeatStacks();
                // The server's potValue replaces the main pot's amount only after the flights;
                // without a readable value the old amount stays. A 0 also removes the pictures and
                // hides the pot.
                if (auto pot = chipAmountFromJson(R::field(data, "potValue")))
                    m_chipPot->setChipCount(*pot);
                m_chipPot->setVisible(m_chipPot->getChipCount() > 0);
                done();
            });
        });
    });
}

void Chips::payment(const json& data, std::function<void()> done)
{
    hideSeatStacks();
    m_hasCommunityPot = m_chipPot->getChipCount() != 0;
    if (!m_hasCommunityPot) {
        m_chipPot->setVisible(false);
        m_chipPot->setChipCount(0);
    }
    m_winnersPots.clear();
    const auto& pots = R::field(data, "pots");
    const std::size_t p = pots.is_array() ? pots.size() : 0;
    // With a main pot on the table, the last entry belongs to it: of three, entry 2 goes to
    // m_chipPot, 0 to m_splitPot1 and 1 to m_splitPot2. Without one, entries 0 and 1 go to the
    // side pots.
    if (m_hasCommunityPot) {
        if (p == 1) {
            m_winnersPots.emplace_back(pots[0], m_chipPot.get());
        } else if (p >= 2) {
            m_winnersPots.emplace_back(pots[p - 1], m_chipPot.get());
            m_winnersPots.emplace_back(pots[0], m_splitPot1.get());
            if (p >= 3)
                m_winnersPots.emplace_back(pots[1], m_splitPot2.get());
        }
    } else {
        if (p >= 1)
            m_winnersPots.emplace_back(pots[0], m_splitPot1.get());
        if (p >= 2)
            m_winnersPots.emplace_back(pots[1], m_splitPot2.get());
    }
    m_winnerPotAnimationNumber = 0;
    payNextPot(std::move(done));
}

void Chips::payNextPot(std::function<void()> done)
{
    if (m_winnerPotAnimationNumber >= m_winnersPots.size()) {
        done();
        return;
    }
    // The index moves on before the payment starts, so the call made at its end finds the next
    // pair.
    auto [pot, from] = m_winnersPots[m_winnerPotAnimationNumber++];
    payPot(pot, *from, [this, done = std::move(done)] { payNextPot(done); });
}

void Chips::payPot(const json& pot, ChipStack& from, std::function<void()> done)
{
    auto taken = from.takeChips();
    from.setVisible(false);
    from.setChipCount(0);
    std::vector<int> winners;
    const auto& list = R::field(pot, "winners");
    if (list.is_array())
        for (auto& w : list)
            if (int s = seatNumberOf(w))
                winners.push_back(s);
    // A pot shown by joinState() has an amount but no pictures, so there may be nothing to fly.
    if (taken.empty()) {
        done();
        return;
    }
    if (winners.empty()) {
        // Nobody to pay: the pot's chips leave the table with it.
        for (auto& chip : taken)
            removePicture(chip);
        done();
        return;
    }

    const std::size_t n = taken.size();
    const std::size_t m = winners.size();
    // Winners get equal numbers of pictures: 7 chips for 2 winners give 3 each, and the odd one is
    // removed. The last winner gets the originals, the others copies made at the same places.
    const std::size_t keep = n / m;
    std::vector<Pictures> lists(m);
    for (std::size_t w = 0; w + 1 < m; ++w)
        for (auto& chip : taken) {
            auto* clip = chip->asMovieClip();
            if (auto copy = makeChip(clip ? clip->currentLabel() : std::string(), { chip->x(), chip->y() }, 1))
                lists[w].push_back(std::move(copy));
        }
    lists[m - 1] = std::move(taken);
    for (auto& l : lists) {
        for (std::size_t i = keep; i < l.size(); ++i)
            removePicture(l[i]);
        if (l.size() > keep)
            l.resize(keep);
    }

    // The count covers all winners before a flight starts, so a list left empty, with fewer chips
    // than winners, can end at once without closing the pot early.
    auto left = std::make_shared<std::size_t>(m);
    auto end = std::make_shared<std::function<void()>>(std::move(done));
    auto* server = tableServer();
    for (std::size_t w = 0; w < m; ++w) {
        if (server) {
            HouseEvent winner(HouseEvent::GAMEROUND_WINNER, json { { "seat", winners[w] } });
            server->dispatchEvent(winner);
        }
        auto origin = chipOrigins[index(winners[w])];
        fly(lists[w], origin, Constants::chipWinSpeed, nullptr, [left, end] {
            if (--*left == 0)
                (*end)();
        });
    }
}

// Shows a running hand's amounts without flights or pictures. Entry i of playerBets belongs to
// seat number i + 1; unreadable or zero entries leave the seat hidden, and without a gameRound
// object the table is just cleared.
void Chips::joinState(const json& data)
{
    clear();
    const auto& round = R::field(R::field(data, "gameTable"), "gameRound");
    if (!round.is_object())
        return;
    m_chipPot->setChipCount(amountOf(R::field(round, "pot")));
    m_chipPot->setVisible(m_chipPot->getChipCount() > 0);
    const auto& bets = R::field(round, "playerBets");
    if (!bets.is_array())
        return;
    for (std::size_t i = 0; i < kSeats && i < bets.size(); ++i) {
        auto bet = chipAmountFromJson(bets[i]);
        if (bet && *bet > 0) {
            m_chips[i]->setChipCount(*bet);
            m_chips[i]->setVisible(true);
        }
    }
}

// Hiding a pot would leave its pictures on the table; the amount of 0 is what removes them.
void Chips::clear()
{
    for (auto* pot : { m_chipPot.get(), m_splitPot1.get(), m_splitPot2.get() }) {
        pot->setVisible(false);
        pot->setChipCount(0);
    }
    hideSeatStacks();
}

// Changes visibility only; collect() goes by the amounts, not by what is visible.
void Chips::hideSeatStacks()
{
    for (std::size_t i = 0; i < kSeats; ++i)
        for (auto* stack : { m_chips[i].get(), m_splitChips1[i].get(), m_splitChips2[i].get() })
            stack->setVisible(false);
}

}
