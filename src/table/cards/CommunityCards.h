#pragma once
#include "platform/display/Filters.h"
#include "platform/display/MovieClip.h"
#include "table/chips/TweenSet.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class CardLocation;
class HouseEvent;

// The cards of a hand: two hole cards for each of the nine seats and the five board cards.
// A new hand is dealt card by card and the local player's pair turns up; the flop, the turn
// and the river turn over on the board; the hands shown at the showdown turn up; a folded
// pair is dimmed (the local player's) or sent back to the dealer (any other); a table
// joined in mid-hand shows its board at once. Unlike the chip layer it has no queue: each
// event is handled when it arrives. A reset (end of hand, new hand, joining) cuts off every
// running chain, and a pair sent back stays gone until the next reset, so no card comes
// back on the table once its hand or its player is done.
class CommunityCards : public platform::MovieClip {
public:
    static constexpr int kSeats = 9;
    static constexpr double kDealtScale = 0.61;
    static constexpr platform::Point dealOrigin { 15, -90 };
    struct CardPlaces {
        platform::Point dealt;
        platform::Point shown;
    };
    // Per seat (entry = seat number - 1) and card: where it lies dealt and where it shows.
    static constexpr std::array<std::array<CardPlaces, 2>, kSeats> tweenArray { {
        { { { { 265, -84 }, { 242, -194.9 } }, { { 275, -84 }, { 263, -194.9 } } } },
        { { { { 328, -57 }, { 452.1, -150.35 } }, { { 338, -57 }, { 472.95, -150.35 } } } },
        { { { { 359, 93 }, { 464.15, 74.7 } }, { { 369, 93 }, { 484.95, 74.7 } } } },
        { { { { 137.9, 132 }, { 264.9, 154.45 } }, { { 147.9, 132 }, { 285.75, 154.45 } } } },
        { { { { -72.1, 132 }, { 55.2, 154.45 } }, { { -62.1, 132 }, { 76.05, 154.45 } } } },
        { { { { -292.1, 132 }, { -165.3, 154.45 } }, { { -282.1, 132 }, { -144.5, 154.45 } } } },
        { { { { -353, 67 }, { -460.9, 74.7 } }, { { -343, 67 }, { -440.05, 74.7 } } } },
        { { { { -313, -67 }, { -440.95, -150.35 } }, { { -303, -67 }, { -420.1, -150.35 } } } },
        { { { { -257, -84 }, { -244.15, -194.9 } }, { { -247, -84 }, { -223.3, -194.9 } } } },
    } };

    CommunityCards();
    ~CommunityCards() override;

    // The id of a card object ({value, suit}): "a", "2" to "10", "J", "Q", "K" followed by
    // "S", "H", "D" or "C"; empty for anything that is not a card.
    static std::string getCardId(const nlohmann::json& card);

    // Deals from card `nextCard` on to the seats (seat number - 1) in dealing order.
    void dealCards(std::vector<int> seatIndexes, int nextCard);
    // Dims a seat's pair where it lies (seat number - 1).
    void fadeCards(int seatIndex);
    // Sends a seat's pair back to the dealer (seat number - 1); it stays gone for the hand.
    void foldCards(int seatIndex);
    // Turns up a seat's pair at its shown place; nothing for 0.
    void showHand(int seatNumber);

    const std::array<std::shared_ptr<CardLocation>, 5>& comCardDeck() const { return m_comCardDeck; }
    // Hole card `which` (0 or 1) of a seat (1 to 9).
    const std::shared_ptr<platform::MovieClip>& card(int seatNumber, int which) const;
    // The id a card picture's front shows ("blank" before any card).
    static std::string shownId(platform::DisplayObject& card);
    static std::shared_ptr<platform::DisplayObject> face(platform::DisplayObject& card, const char* name);
    // Turns a face about its vertical axis; a face seen edge-on is not drawn at all.
    static void turnFace(const std::shared_ptr<platform::DisplayObject>& face, double degrees);

private:
    void subscribe();
    void onReceiveTable(HouseEvent& e);
    void onNewRound(HouseEvent& e);
    void onHandDealt(HouseEvent& e);
    void onFlop(HouseEvent& e);
    void onTurnOrRiver(HouseEvent& e, std::size_t place);
    void onShowHands(HouseEvent& e);
    void onPlayerAction(HouseEvent& e);
    void onStandUp(HouseEvent& e);

    void reset();
    void dealNext(std::shared_ptr<const std::vector<int>> order, int next, std::uint64_t generation);
    void turnBoardCard(std::size_t place, std::function<void()> then);
    void sendBack(int seatIndex);
    static void setFront(platform::DisplayObject& card, const std::string& id);
    void turn(TweenSet& tweens, const std::shared_ptr<platform::DisplayObject>& face, platform::EasingFunction easing, double from,
        double to, double seconds, std::function<void()> then = {});
    TweenSet& tweensOf(int seatIndex, int which) { return m_cardTweens[static_cast<std::size_t>(seatIndex * 2 + which)]; }

    std::array<std::shared_ptr<CardLocation>, 5> m_comCardDeck;
    std::array<std::array<std::shared_ptr<platform::MovieClip>, 2>, kSeats> m_cards;
    platform::FilterList m_foldedFilter;
    std::array<bool, kSeats> m_sentBack {};
    // Raised by every reset: a chain step of an earlier hand finds it changed and stops.
    std::uint64_t m_generation { 0 };
    std::array<TweenSet, kSeats * 2> m_cardTweens;
    std::array<TweenSet, 5> m_boardTweens;
    TweenSet m_dealChain;
    std::vector<platform::Subscription> m_serverEvents;
    std::vector<platform::Subscription> m_subscriptions;
};

}
