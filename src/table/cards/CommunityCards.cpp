/*
 * Deals, turns up and sends back the seats' card pairs and shows the board, driven by server
 * events. Handlers write a card's identity onto its front with setFront(), and tweens then turn
 * the back away and the front into view. Seat numbers in events, card() and showHand() start at 1,
 * while the arrays, dealing, fading and sending back use indexes from 0. reset() raises
 * m_generation, and the deal chain and the board turns compare their own copy with it, so steps
 * left over from an earlier hand die out.
 */
#include "table/cards/CommunityCards.h"

#include "core/Constants.h"
#include "core/events/HouseEvent.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "table/TableLinks.h"
#include "table/cards/CardLocation.h"
#include "table/chips/TableSound.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace pelorax {

using R = ReplyFields;
using nlohmann::json;

namespace {

// The frame label setFront() falls back to, for which the CardType clip needs a frame.
constexpr std::string_view kBlank = "blank";

// Server names on the left, parts of the deck's frame labels on the right: ACE and SPADE make
// "aS", TEN and HEART make "10H". The small a for the ace is part of the label, unlike the
// capitals of the other court letters.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kValues { {
    { "ACE", "a" }, { "TWO", "2" }, { "THREE", "3" }, { "FOUR", "4" }, { "FIVE", "5" }, { "SIX", "6" }, { "SEVEN", "7" },
    { "EIGHT", "8" }, { "NINE", "9" }, { "TEN", "10" }, { "JACK", "J" }, { "QUEEN", "Q" }, { "KING", "K" } } };
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kSuits { {
    { "SPADE", "S" }, { "HEART", "H" }, { "DIAMOND", "D" }, { "CLUB", "C" } } };

// The match is exact, case included. An unknown name or a value that is no string gives an empty
// view, which getCardId() takes as no card.
template<std::size_t N>
std::string_view letterOf(const std::array<std::pair<std::string_view, std::string_view>, N>& table, const json& value)
{
    if (!value.is_string())
        return {};
    const auto& text = value.get_ref<const std::string&>();
    for (auto& [name, letter] : table)
        if (name == text)
            return letter;
    return {};
}

// 0 means no usable seat. The range is checked in the wide type, before the cast to int, so that a
// huge number cannot wrap round into a valid seat.
int seatNumberOf(const json& value)
{
    if (!value.is_number_integer())
        return 0;
    auto n = value.get<long long>();
    return n >= 1 && n <= CommunityCards::kSeats ? static_cast<int>(n) : 0;
}

// Null when a link of the path from card to CardFront to CardType is missing, so callers must test
// it. The raw pointer owns nothing and is good only while the card keeps these children.
platform::MovieClip* cardType(platform::DisplayObject& card)
{
    auto front = CommunityCards::face(card, "CardFront");
    auto* container = front ? front->asContainer() : nullptr;
    auto type = container ? container->getChildByName("CardType") : nullptr;
    return type ? type->asMovieClip() : nullptr;
}

// Entry s of a collection kept by seat: a list indexed by seat number, or an object keyed
// by the seat number's text.
const json& bySeat(const json& collection, int seat)
{
    // Static because the function returns a reference, which must outlive the call when the index
    // lies past the end of the list.
    static const json none;
    if (collection.is_array())
        return static_cast<std::size_t>(seat) < collection.size() ? collection[static_cast<std::size_t>(seat)] : none;
    return R::field(collection, std::to_string(seat));
}

}

CommunityCards::CommunityCards()
    : MovieClip("CommunityCards")
{
    stop();
    setMouseEnabled(false);
    setMouseChildren(false);
    for (std::size_t i = 0; i < m_comCardDeck.size(); ++i) {
        auto place = getChildByName<CardLocation>("cardPos" + std::to_string(i + 1));
        if (!place) { // a layout without the place still gets one, so that no step meets a hole
            place = std::make_shared<CardLocation>();
            addChild(place);
        }
        m_comCardDeck[i] = place;
    }
    auto dealing = getChildByName<platform::DisplayObjectContainer>("dealingCards");
    // Entry [2][1] is bound to "seat3card2". After this loop no entry is null, which the other
    // methods rely on when they dereference cards without a test.
    for (int s = 0; s < kSeats; ++s)
        for (int c = 0; c < 2; ++c) {
            auto name = "seat" + std::to_string(s + 1) + "card" + std::to_string(c + 1);
            auto card = dealing ? dealing->getChildByName<platform::MovieClip>(name) : nullptr;
            if (!card) {
                card = std::make_shared<platform::MovieClip>("Card");
                card->setName(name);
                (dealing ? static_cast<platform::DisplayObjectContainer*>(dealing.get()) : this)->addChild(card);
            }
            card->stop();
            m_cards[static_cast<std::size_t>(s)][static_cast<std::size_t>(c)] = card;
        }
    for (auto& pair : m_cards)
        for (auto& card : pair)
            setFront(*card, std::string(kBlank));
    for (auto& place : m_comCardDeck)
        setFront(*place, std::string(kBlank));
    m_foldedFilter = { platform::ColorMatrixFilter::adjust(-50, 0, -50, 0) };
    // Has to follow the binding of cards and places, since it touches each of them.
    reset();

    m_subscriptions.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event& e) {
        // Only the clip's own arrival counts, not an event whose target is another object.
        if (e.target() == this)
            subscribe();
    }));
    m_subscriptions.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() == this)
            m_serverEvents.clear();
    }));
}

CommunityCards::~CommunityCards() = default;

void CommunityCards::subscribe()
{
    m_serverEvents.clear();
    auto* server = tableServer();
    if (!server)
        return;
    auto on = [this, server](std::string_view type, void (CommunityCards::*handler)(HouseEvent&)) {
        m_serverEvents.push_back(server->on<HouseEvent>(type, [this, handler](HouseEvent& e) { (this->*handler)(e); }));
    };
    on(HouseEvent::TABLE_RECEIVED, &CommunityCards::onReceiveTable);
    on(HouseEvent::GAMEROUND_NEW, &CommunityCards::onNewRound);
    on(HouseEvent::GAMEROUND_HAND_DEALT, &CommunityCards::onHandDealt);
    on(HouseEvent::GAMEROUND_FLOP_DEALT, &CommunityCards::onFlop);
    // Places are counted from 0: the flop fills 0 to 2, so the turn card goes to 3 and the river
    // card to 4.
    m_serverEvents.push_back(server->on<HouseEvent>(HouseEvent::GAMEROUND_TURN_DEALT, [this](HouseEvent& e) { onTurnOrRiver(e, 3); }));
    m_serverEvents.push_back(server->on<HouseEvent>(HouseEvent::GAMEROUND_RIVER_DEALT, [this](HouseEvent& e) { onTurnOrRiver(e, 4); }));
    on(HouseEvent::GAMEROUND_HAND_SHOWN, &CommunityCards::onShowHands);
    on(HouseEvent::PLAYER_ACTION, &CommunityCards::onPlayerAction);
    on(HouseEvent::TABLE_STANDUP, &CommunityCards::onStandUp);
    m_serverEvents.push_back(server->on<HouseEvent>(HouseEvent::GAMEROUND_COMPLETED, [this](HouseEvent&) { reset(); }));
}

// ---- Cards and faces -------------------------------------------------------------------

std::string CommunityCards::getCardId(const json& card)
{
    auto value = letterOf(kValues, R::field(card, "value"));
    auto suit = letterOf(kSuits, R::field(card, "suit"));
    // Half an identity is no use: with either part unknown the id stays empty and setFront() shows
    // the blank face.
    if (value.empty() || suit.empty())
        return {};
    return std::string(value) + std::string(suit);
}

std::shared_ptr<platform::DisplayObject> CommunityCards::face(platform::DisplayObject& card, const char* name)
{
    auto* container = card.asContainer();
    return container ? container->getChildByName(name) : nullptr;
}

void CommunityCards::setFront(platform::DisplayObject& card, const std::string& id)
{
    auto* type = cardType(card);
    if (!type)
        return;
    // An id the deck does not hold shows a blank face rather than whatever was there.
    type->gotoAndStop(!id.empty() && type->frameOfLabel(id) ? id : std::string(kBlank));
}

std::string CommunityCards::shownId(platform::DisplayObject& card)
{
    auto* type = cardType(card);
    return type ? type->currentLabel() : std::string();
}

void CommunityCards::turnFace(const std::shared_ptr<platform::DisplayObject>& face, double degrees)
{
    if (!face)
        return;
    face->setRotationY(degrees);
    // A face at 90 degrees is edge-on and is hidden. In floating point its cosine comes out near
    // 6e-17 rather than 0, hence the threshold. At 180 the cosine is -1 and the face is visible.
    face->setVisible(std::abs(std::cos(degrees * M_PI / 180)) > 1e-6);
}

void CommunityCards::turn(TweenSet& tweens, const std::shared_ptr<platform::DisplayObject>& target, platform::EasingFunction easing,
    double from, double to, double seconds, std::function<void()> then)
{
    // The tween holds the face weakly, so a running turn does not keep it alive; turnFace()
    // ignores the null that lock() gives once the face is gone.
    std::weak_ptr<platform::DisplayObject> weak = target;
    tweens.add([weak](double v) { turnFace(weak.lock(), v); }, easing, from, to, seconds, std::move(then));
}

const std::shared_ptr<platform::MovieClip>& CommunityCards::card(int seatNumber, int which) const
{
    // Arguments out of range give a reference to this empty pointer, which must therefore outlive
    // the call; callers test for null.
    static const std::shared_ptr<platform::MovieClip> none;
    if (seatNumber < 1 || seatNumber > kSeats || which < 0 || which > 1)
        return none;
    return m_cards[static_cast<std::size_t>(seatNumber - 1)][static_cast<std::size_t>(which)];
}

void CommunityCards::reset()
{
    // Raised first, so that a callback of an earlier deal or board turn that still gets to run
    // finds another generation and gives up. Stopping the tweens below then ends the motion
    // itself.
    ++m_generation;
    m_dealChain.stopAll();
    for (auto& t : m_cardTweens)
        t.stopAll();
    for (auto& t : m_boardTweens)
        t.stopAll();
    m_sentBack.fill(false);
    for (auto& pair : m_cards)
        for (auto& card : pair) {
            card->setVisible(false);
            card->setScale(kDealtScale);
            // Back flat towards the viewer, front edge-on and so hidden: the pose from which
            // showHand() starts its turn.
            turnFace(face(*card, "CardBack"), 0);
            turnFace(face(*card, "CardFront"), 90);
            card->setFilters({});
        }
    for (auto& place : m_comCardDeck)
        place->setVisible(false);
}

// ---- Dealing and turning up ------------------------------------------------------------

void CommunityCards::dealCards(std::vector<int> seatIndexes, int nextCard)
{
    // The order is shared and const because each step of the chain captures it. The generation is
    // taken here, which ties the chain to the hand it started in.
    dealNext(std::make_shared<const std::vector<int>>(std::move(seatIndexes)), nextCard, m_generation);
}

void CommunityCards::dealNext(std::shared_ptr<const std::vector<int>> order, int next, std::uint64_t generation)
{
    if (generation != m_generation)
        return;
    const int n = static_cast<int>(order->size());
    // A seat outside the table or whose pair was sent back gets no more cards this hand.
    int k = std::max(0, next);
    auto dealable = [this](int s) { return s >= 0 && s < kSeats && !m_sentBack[static_cast<std::size_t>(s)]; };
    // k runs over two rounds of the table: with 3 seats, 0 to 2 are first cards and 3 to 5 second
    // cards, so k = 4 is the second card of the seat at position 1. Skipped seats cost no time.
    // With no seats 2 * n is 0, so the remainder by n is never taken.
    while (k < 2 * n && !dealable((*order)[static_cast<std::size_t>(k % n)]))
        ++k;
    if (k >= 2 * n) {
        // With the last card down, the local pair is turned up. showHand() turns away numbers
        // outside the table, so a viewer without a seat needs no test here.
        showHand(localSeatNumber());
        return;
    }
    const int seat = (*order)[static_cast<std::size_t>(k % n)];
    const int which = k < n ? 0 : 1;
    auto& card = m_cards[static_cast<std::size_t>(seat)][static_cast<std::size_t>(which)];
    const auto& place = tweenArray[static_cast<std::size_t>(seat)][static_cast<std::size_t>(which)].dealt;
    if (auto* sound = tableSound())
        sound->onDealCard();
    card->setVisible(true);
    // Each card's motion has a set of its own, which sendBack() can stop without halting the deal
    // for the other seats.
    auto& tweens = tweensOf(seat, which);
    tweens.add(card, "alpha", &platform::Easing::linear, 0, 1, Constants::alpSpd);
    tweens.add(card, "x", &platform::Easing::strongEaseIn, dealOrigin.x, place.x, Constants::dealFoldSpeed);
    tweens.add(card, "y", &platform::Easing::strongEaseIn, dealOrigin.y, place.y, Constants::dealFoldSpeed);
    // The chain goes on when the card lands, whatever becomes of that card meanwhile.
    m_dealChain.wait(Constants::dealFoldSpeed, [this, order, k, generation] { dealNext(order, k + 1, generation); });
}

void CommunityCards::showHand(int seatNumber)
{
    if (seatNumber < 1 || seatNumber > kSeats || m_sentBack[static_cast<std::size_t>(seatNumber - 1)])
        return;
    const int seat = seatNumber - 1;
    for (int which = 0; which < 2; ++which) {
        auto& card = m_cards[static_cast<std::size_t>(seat)][static_cast<std::size_t>(which)];
        auto& places = tweenArray[static_cast<std::size_t>(seat)][static_cast<std::size_t>(which)];
        auto front = face(*card, "CardFront");
        auto back = face(*card, "CardBack");
        turnFace(front, 90);
        auto& tweens = tweensOf(seat, which);
        // The moves start from the dealt place and scale, not from the card's present ones, so the
        // pair is expected to have landed.
        tweens.add(card, "x", &platform::Easing::linear, places.dealt.x, places.shown.x, Constants::rotSpd);
        tweens.add(card, "y", &platform::Easing::linear, places.dealt.y, places.shown.y, Constants::rotSpd);
        tweens.add(card, "scaleX", &platform::Easing::linear, kDealtScale, 1, Constants::rotSpd);
        tweens.add(card, "scaleY", &platform::Easing::linear, kDealtScale, 1, Constants::rotSpd);
        std::function<void()> then;
        // Only the second card's back carries the callback, which then turns both fronts from 90
        // to 180. The pair so opens in one motion, once the backs are edge-on.
        if (which == 1)
            then = [this, seat] {
                for (int w = 0; w < 2; ++w)
                    if (auto f = face(*m_cards[static_cast<std::size_t>(seat)][static_cast<std::size_t>(w)], "CardFront"))
                        turn(tweensOf(seat, w), f, &platform::Easing::strongEaseOut, 90, 180, Constants::rotSpd);
            };
        if (back)
            turn(tweens, back, &platform::Easing::strongEaseIn, 0, 90, Constants::rotSpd, std::move(then));
    }
}

// Dims the pair where it lies. m_sentBack stays unset, so the cards still count as being at the
// table; reset() takes the filter off for the next hand.
void CommunityCards::fadeCards(int seatIndex)
{
    if (seatIndex < 0 || seatIndex >= kSeats)
        return;
    for (auto& card : m_cards[static_cast<std::size_t>(seatIndex)])
        card->setFilters(m_foldedFilter);
}

void CommunityCards::foldCards(int seatIndex) { sendBack(seatIndex); }

void CommunityCards::sendBack(int seatIndex)
{
    if (seatIndex < 0 || seatIndex >= kSeats)
        return;
    // From here until reset() neither the running deal nor a later showHand() touches this pair.
    m_sentBack[static_cast<std::size_t>(seatIndex)] = true;
    for (int which = 0; which < 2; ++which) {
        auto& card = m_cards[static_cast<std::size_t>(seatIndex)][static_cast<std::size_t>(which)];
        auto& tweens = tweensOf(seatIndex, which);
        tweens.stopAll(); // a deal or a turn-up of this pair goes no further
        // The tweens start from the card's present values, so that a card stopped in mid-flight
        // leaves from where it is instead of jumping.
        tweens.add(card, "alpha", &platform::Easing::linear, card->alpha(), 0, Constants::alpSpd);
        tweens.add(card, "x", &platform::Easing::strongEaseIn, card->x(), dealOrigin.x, Constants::dealFoldSpeed);
        tweens.add(card, "y", &platform::Easing::strongEaseIn, card->y(), dealOrigin.y, Constants::dealFoldSpeed);
        tweens.add(card, "scaleX", &platform::Easing::linear, card->scaleX(), 0, Constants::communityScaleSpeed);
        tweens.add(card, "scaleY", &platform::Easing::linear, card->scaleY(), 0, Constants::communityScaleSpeed);
    }
}

// Works in three steps, each started by the end of the one before: the place fades in, its back
// turns from 0 to -90, then its front from 90 to 180. `then` runs after the last step, which is
// how onFlop() strings its cards together.
void CommunityCards::turnBoardCard(std::size_t place, std::function<void()> then)
{
    auto& location = m_comCardDeck[place];
    auto front = face(*location, "CardFront");
    auto back = face(*location, "CardBack");
    auto& tweens = m_boardTweens[place];
    // A turn still running at this place would go on writing to the same faces, so it ends before
    // the starting pose is set.
    tweens.stopAll();
    turnFace(front, 90);
    turnFace(back, 0);
    location->setAlpha(0);
    location->setVisible(true);
    // Copied now because the callbacks run later. After a reset() the numbers differ, and no
    // further step starts on a place that is hidden again.
    const auto generation = m_generation;
    tweens.add(location, "alpha", &platform::Easing::linear, 0, 1, Constants::alpSpd, [this, place, front, back, then, generation] {
        if (generation != m_generation)
            return;
        auto& t = m_boardTweens[place];
        turn(t, back, &platform::Easing::strongEaseIn, 0, -90, Constants::flopRotSpd, [this, place, front, then, generation] {
            if (generation != m_generation)
                return;
            turn(m_boardTweens[place], front, &platform::Easing::strongEaseOut, 90, 180, Constants::flopRotSpd, [this, then, generation] {
                if (generation == m_generation && then)
                    then();
            });
        });
    });
}

// ---- Events ----------------------------------------------------------------------------

void CommunityCards::onReceiveTable(HouseEvent& e)
{
    // Clears what is on the table even when the event brings no board, as when no round is
    // running.
    reset();
    const auto& round = R::field(R::field(e.data, "gameTable"), "gameRound");
    const auto& board = R::field(round, "communityCards");
    if (!board.is_array())
        return;
    for (std::size_t i = 0; i < board.size() && i < m_comCardDeck.size(); ++i) {
        auto& place = m_comCardDeck[i];
        // Here a card is a string used as a frame label directly, while the deal events send value
        // and suit for getCardId(). An entry of another type shows the blank face.
        setFront(*place, board[i].is_string() ? board[i].get<std::string>() : std::string());
        // The pose in which turnBoardCard() leaves a finished card, so a board joined midway
        // appears at once without a turn.
        turnFace(face(*place, "CardFront"), 180);
        turnFace(face(*place, "CardBack"), -90);
        place->setAlpha(1);
        place->setVisible(true);
    }
}

void CommunityCards::onNewRound(HouseEvent& e)
{
    // Comes first because it raises the generation that dealCards() takes for its chain; the other
    // way round the new deal would stop itself.
    reset();
    std::vector<int> seats;
    const auto& players = R::field(e.data, "players");
    // The order of the list is the dealing order. An unusable seat comes back as 0 and turns into
    // index -1, which dealNext() skips.
    if (players.is_array())
        for (auto& p : players)
            seats.push_back(seatNumberOf(R::field(p, "seat")) - 1);
    dealCards(std::move(seats), 0);
}

void CommunityCards::onHandDealt(HouseEvent& e)
{
    const int local = localSeatNumber();
    if (local < 1 || local > kSeats)
        return;
    const auto& cards = R::field(R::field(e.data, "hand"), "cards");
    if (!cards.is_array())
        return;
    // Only the fronts are written; dealNext() turns the pair up when the deal is through.
    for (std::size_t c = 0; c < 2 && c < cards.size(); ++c)
        setFront(*m_cards[static_cast<std::size_t>(local - 1)][c], getCardId(cards[c]));
}

void CommunityCards::onFlop(HouseEvent& e)
{
    const auto& cards = R::field(R::field(e.data, "cardCollection"), "cards");
    if (!cards.is_array() || cards.size() < 3)
        return;
    // All three fronts are written before the first turn starts, so each card already has its
    // identity when its turn comes.
    for (std::size_t i = 0; i < 3; ++i)
        setFront(*m_comCardDeck[i], getCardId(cards[i]));
    // Place 1 starts when place 0 is fully turned, and place 2 after place 1. A reset() in between
    // breaks the chain.
    turnBoardCard(0, [this] { turnBoardCard(1, [this] { turnBoardCard(2, nullptr); }); });
}

void CommunityCards::onTurnOrRiver(HouseEvent& e, std::size_t place)
{
    const auto& cards = R::field(R::field(e.data, "cardCollection"), "cards");
    if (!cards.is_array() || cards.empty())
        return;
    setFront(*m_comCardDeck[place], getCardId(cards[0]));
    turnBoardCard(place, nullptr);
}

void CommunityCards::onShowHands(HouseEvent& e)
{
    const auto& hands = R::field(e.data, "hands");
    const int local = localSeatNumber();
    for (int s = 1; s <= kSeats; ++s) {
        // The local pair is turned up at the end of the deal; showing it again would start it over
        // from its back.
        if (s == local)
            continue;
        const auto& hand = bySeat(hands, s);
        const auto& cards = R::field(hand, "cards");
        if (!cards.is_array() || cards.size() < 2)
            continue;
        for (std::size_t c = 0; c < 2; ++c)
            setFront(*m_cards[static_cast<std::size_t>(s - 1)][c], getCardId(cards[c]));
        // A pair already sent back stays away: showHand() refuses it, although its fronts have
        // just been written.
        showHand(s);
    }
}

void CommunityCards::onPlayerAction(HouseEvent& e)
{
    if (R::text(R::field(e.data, "action")) != "FOLD")
        return;
    // The event counts seats from 1 and the calls below from 0, so seat 4 becomes index 3. A seat
    // that cannot be used ends here as 0.
    const int seat = seatNumberOf(R::field(e.data, "seatNumber"));
    if (seat == 0)
        return;
    if (seat == localSeatNumber())
        fadeCards(seat - 1);
    else
        foldCards(seat - 1);
}

void CommunityCards::onStandUp(HouseEvent& e)
{
    const int seat = seatNumberOf(R::field(e.data, "seatNumber"));
    // Unlike a fold, standing up sends the local player's pair away too.
    if (seat != 0)
        sendBack(seat - 1);
}

}
