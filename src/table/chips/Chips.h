#pragma once
#include "core/model/ChipAmount.h"
#include "platform/display/MovieClip.h"
#include "table/chips/TweenSet.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class ChipStack;
class HouseEvent;
class Seat;

// The chip layer: every movement of chips in a hand. Blinds and bets fly from the seats to
// their bet stacks, the bets are collected into the main pot and up to two side pots when a
// betting round ends, and each pot flies to its winners. The hand events that move chips
// are queued and played one after another, each step holding back the next until its
// animation has ended; the rest of the table handles the same events at once, so the
// chips may run behind them. The layer subscribes when it is built (before the table
// screen that holds it) and stops listening when it leaves the display.
class Chips : public platform::MovieClip {
public:
    static constexpr int kSeats = 9;
    // Where chips leave a seat when it bets and where won chips arrive, and where its bet
    // stack lies (taken from the layout): entry k for seat k + 1, in the layer's space.
    struct ChipPos {
        double startX { 0 };
        double startY { 0 };
        double endX { 0 };
        double endY { 0 };
    };
    static constexpr std::array<platform::Point, kSeats> chipOrigins { { { 548.1, -142.9 }, { 783.15, -71.4 },
        { 783.15, 114.7 }, { 547.6, 202.9 }, { 358.3, 202.9 }, { 171, 202.9 }, { -71.35, 116 }, { -76.35, -68 },
        { 175.7, -133.5 } } };
    static constexpr double kMaxOffset = 30;

    Chips();
    ~Chips() override;

    // The nine bet stacks, entry = seat number - 1.
    const std::array<std::shared_ptr<ChipStack>, kSeats>& getChips() const { return m_chips; }
    // The bet in front of a seat (1 to 9) as far as the layer has shown it; 0 for any other
    // seat number. The action bar works out the call amount from these.
    ChipAmount getSeatBet(int seatNumber) const;

    const std::shared_ptr<ChipStack>& chipPot() const { return m_chipPot; }
    const std::shared_ptr<ChipStack>& splitPot(int n) const { return n == 2 ? m_splitPot2 : m_splitPot1; }
    // Share stacks of side pot n (1 or 2), entry = seat number - 1.
    const std::array<std::shared_ptr<ChipStack>, kSeats>& splitChips(int n) const { return n == 2 ? m_splitChips2 : m_splitChips1; }
    const std::array<ChipPos, kSeats>& chipPos() const { return m_chipPos; }

    bool messageProcessing() const { return m_messageProcessing; }
    std::size_t queued() const { return m_messageQueue.size(); }
    int animationCounter() const { return m_animationCounter; }

private:
    struct Message {
        std::string type;
        nlohmann::json data;
    };
    using Pictures = std::vector<platform::DisplayObjectPtr>;

    void onReceiveMessage(HouseEvent& e);
    void processMessages(bool force);
    void runStep(const Message& message, std::function<void()> done);

    void blinds(const nlohmann::json& data, std::function<void()> done);
    void action(const nlohmann::json& data, std::function<void()> done);
    void collect(const nlohmann::json& data, std::function<void()> done);
    void finishCollection(const nlohmann::json& data, std::function<void()> done);
    void payment(const nlohmann::json& data, std::function<void()> done);
    void payNextPot(std::function<void()> done);
    void payPot(const nlohmann::json& pot, ChipStack& from, std::function<void()> done);
    void joinState(const nlohmann::json& data);
    void clear();
    void hideSeatStacks();

    void placeChips(int seat, const ChipAmount& added, const ChipAmount& total, bool allIn, std::function<void()> done);
    // Moves the pictures to the destination; each arrives in `receiver`, or leaves the
    // display when there is none. done runs when the last has arrived (at once for none).
    void fly(const Pictures& pictures, platform::Point destination, double seconds, ChipStack* receiver, std::function<void()> done);
    // A flight of the collection, counted towards its end.
    void countedFly(const Pictures& pictures, platform::Point destination, ChipStack& receiver);
    void finishedAnimations();
    Pictures makeChips(const ChipAmount& amount, platform::Point at);
    platform::DisplayObjectPtr makeChip(const std::string& colour, platform::Point at, double alpha);
    void removePicture(const platform::DisplayObjectPtr& picture);
    Seat* seatAt(int seatNumber) const;

    std::array<std::shared_ptr<ChipStack>, kSeats> m_chips;
    std::array<std::shared_ptr<ChipStack>, kSeats> m_splitChips1;
    std::array<std::shared_ptr<ChipStack>, kSeats> m_splitChips2;
    std::shared_ptr<ChipStack> m_chipPot;
    std::shared_ptr<ChipStack> m_splitPot1;
    std::shared_ptr<ChipStack> m_splitPot2;
    std::array<ChipPos, kSeats> m_chipPos;

    nlohmann::json m_splitPots = nlohmann::json::array();
    std::vector<std::size_t> m_currentSplitPots;
    std::deque<Message> m_messageQueue;
    bool m_messageProcessing { false };
    // The step that runs; a step's end counts only once and only for its own step.
    std::uint64_t m_step { 0 };
    bool m_inStep { false };
    bool m_stepEndedInPlace { false };
    int m_animationCounter { 0 };
    bool m_collectionStarted { false };
    std::function<void()> m_animationCompleteCallback;
    std::vector<std::pair<nlohmann::json, ChipStack*>> m_winnersPots;
    std::size_t m_winnerPotAnimationNumber { 0 };
    bool m_hasCommunityPot { false };

    TweenSet m_tweens;
    std::vector<platform::Subscription> m_serverEvents;
    std::vector<platform::Subscription> m_subscriptions;
};

}
