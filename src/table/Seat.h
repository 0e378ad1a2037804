#pragma once
#include "core/model/ChipAmount.h"
#include "platform/display/Filters.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/net/HttpRequestHandle.h"
#include "platform/time/Loop.h"
#include "platform/tween/Tween.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

class HouseEvent;
class PlayerImages;
class PlayerObject;

// One of the nine seats of the table screen. It shows who sits there (avatar, first name,
// country flag, level badge), the stack, whose turn it is and the last action, and the
// winner light. An empty seat offers the sit-down control while the local player stands,
// shows the reserved marker while the seat is held for someone, or a chip-store advert for
// a moment after another player left it while the local player is seated. Each seat
// follows the table events itself and reacts only to those that name its number or its
// occupant; it subscribes when it is built, so before the screen that holds it.
class Seat : public platform::MovieClip {
public:
    static constexpr double kFreedSeatMillis = 10000;
    static constexpr double kWinnerLightSeconds = 5;
    static constexpr double kWinnerLightTurn = 270;
    static constexpr int kStackFitFloor = 11;
    static constexpr int kStackFallbackSize = 16;

    Seat();
    ~Seat() override;

    // The seat number a table message holds under key; 0 when it holds none.
    static int seatOf(const nlohmann::json& data, std::string_view key);

    void setNumber(int n) { m_seatNumber = n; }
    int getNumber() const { return m_seatNumber; }
    const ChipAmount& getChips() const { return m_chips; }
    // The stack shown: its money text when above 0, else nothing.
    void setChips(const ChipAmount& amount);
    bool getIsSeated() const { return m_isSeated; }
    bool getIsActive() const { return m_isActive; }
    // Nothing before the first announcement; the empty text once the seat was emptied.
    const std::optional<std::string>& getPlayerId() const { return m_playerId; }
    bool isReserved() const;
    bool isAdvertShown() const;

    // Refreshes the display from the flags.
    void update();
    // Hides the reserved marker and the advert, enables the sit control, hides the background.
    void resetSeat();

private:
    void seatPlayer(const std::string& playerId, const ChipAmount& stack);
    void unseatPlayer();
    void setReserved(double millis);
    void showAdvert();
    void setState(std::string_view label);
    void stopFollowingPlayer();
    bool occupantIsLocalPlayer() const;
    void startBustOffer();
    void updateSeats();
    void showFlag(int country);
    void clearFlag();

    void onProfileUpdated();
    void onReceiveTable(HouseEvent& e);
    void onReceiveSitDown(HouseEvent& e);
    void onReceiveStandUp(HouseEvent& e);
    void onReceiveNewGameRound(HouseEvent& e);
    void onReceiveNewBettingRound(HouseEvent& e);
    void onReceiveCompletedGameRound(HouseEvent& e);
    void onReceiveGameRoundWinners(HouseEvent& e);
    void onPlayerWaiting(HouseEvent& e);
    void onPlayerAction(HouseEvent& e);
    void onAnimateWinner(HouseEvent& e);
    void onSitDownClick();
    void onViewProfileClick();
    void buyChipsCall();

    int m_seatNumber { 0 };
    std::optional<std::string> m_playerId;
    bool m_isSeated { false };
    bool m_isActive { false };
    ChipAmount m_chips { -1 };
    std::shared_ptr<PlayerObject> m_player;
    platform::Subscription m_profileUpdated;
    // Each reservation and each showing of the advert has its own timer.
    std::vector<platform::Delay> m_reservedTimers;
    std::vector<platform::Delay> m_advertTimers;
    std::shared_ptr<platform::Tween> m_winnerTurn;
    std::optional<std::string> m_flagUrl;
    platform::HttpRequestHandle m_flagLoad;
    platform::FilterList m_inactiveFilter;

    std::shared_ptr<platform::DisplayObject> m_background;
    std::shared_ptr<platform::DisplayObject> m_playerCircle;
    std::shared_ptr<PlayerImages> m_playerImg;
    std::shared_ptr<platform::TextField> m_nameText;
    std::shared_ptr<platform::Sprite> m_flags;
    std::shared_ptr<platform::MovieClip> m_playerLevel;
    std::shared_ptr<platform::TextField> m_inGameFund;
    std::shared_ptr<platform::MovieClip> m_states;
    std::shared_ptr<platform::DisplayObject> m_winnerLight;
    std::shared_ptr<platform::DisplayObject> m_sitBtn;
    std::shared_ptr<platform::DisplayObject> m_profileClick;
    std::shared_ptr<platform::DisplayObject> m_seatAd;
    std::shared_ptr<platform::DisplayObject> m_reservedSeat;
    int m_nameSize { 12 };
    int m_stackSize { 12 };
    std::vector<platform::Subscription> m_subscriptions;
};

}
