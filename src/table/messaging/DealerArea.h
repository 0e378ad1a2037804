#pragma once
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <nlohmann/json.hpp>

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class HouseEvent;

// The dealer log: the hand told in words, one line per table event ("New game round",
// each action, each pot's winners, sit-downs and stand-ups), the newest on top, at most
// 100 displayed lines, with a scroll thumb that is dragged. Players are named by the
// seating of the hand in play, so a player who left keeps the lines of the hand he played
// and one who just sat down is named from the next hand.
class DealerArea : public platform::MovieClip {
public:
    static constexpr int kSeats = 9;
    // Seat number (1 to 9) -> player id; entry 0 unused, an empty id for an empty seat.
    using SeatMapping = std::array<std::string, kSeats + 1>;

    DealerArea();
    ~DealerArea() override;

    // The first name of the player the mapping holds for the seat, or "Seat " and its
    // number when the player or his name is unknown.
    static std::string getPlayerNameFromSeat(int seatNumber, const SeatMapping& mapping);
    // Puts a line on top and drops the oldest beyond the line limit. A line is first cut,
    // at a whole character, to what the log's displayed lines can hold.
    void appendLog(const std::string& line);

    const SeatMapping& newSeatMapping() const { return m_newSeatMapping; }
    const SeatMapping& currentSeatMapping() const { return m_currentSeatMapping; }
    // Whether the scroll track and thumb are shown.
    bool scrollBarShown() const;

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void onReceiveTable(HouseEvent& e);
    void onNewGameRound(HouseEvent& e);
    void onPlayerAction(HouseEvent& e);
    void onWinners(HouseEvent& e);
    void onSitDown(HouseEvent& e);
    void onStandUp(HouseEvent& e);

    void updateScroll();
    void onThumbPress();
    void onThumbMove();
    void onThumbRelease();
    void showThumbFrame(int frame);

    SeatMapping m_newSeatMapping;
    SeatMapping m_currentSeatMapping;
    // The lines, newest first.
    std::deque<std::string> m_lines;

    std::shared_ptr<platform::TextField> m_outputText;
    std::shared_ptr<platform::DisplayObject> m_scrollTrack;
    std::shared_ptr<platform::MovieClip> m_scroller;
    double m_pointerOffset { 0 };
    double m_topLimit { 0 };
    double m_bottomLimit { 0 };
    double m_scrollRange { 0 };
    double m_scrollFraction { 0 };
    bool m_pressed { false };
    bool m_overThumb { false };

    std::vector<platform::Subscription> m_subscriptions;
    std::vector<platform::Subscription> m_tableEvents;
    std::vector<platform::Subscription> m_drag;
};

}
