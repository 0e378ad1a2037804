#pragma once
#include "core/model/ChipAmount.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

class HouseEvent;
class InPlayButtonStates;
class SliderControl;

// The action bar of the table screen. When the server asks the local seat for a decision
// it shows one button per allowed action (Fold in place 0, Check, Call with the amount to
// call or All In in place 4, All In in place 2 beside Call or Check) and the raise slider,
// and sends the chosen decision as "GameRoundAction". While other seats act it offers the
// five pre-bet ticks, of which a ticked one acts by itself on the local player's turn.
// After a hand the local player alone won without showdown it offers to show his cards.
// Which controls appear follows only from the action names of the request.
class InPlayButtons : public platform::MovieClip {
public:
    static constexpr int kPlaces = 5;
    static constexpr int kTicks = 5;
    // The most raise notches below the all-in zone.
    static constexpr std::int64_t kMostNotches = 50;
    // How far the Call label moves up to leave room for the amount under it.
    static constexpr double kCallLabelRise = 9;

    // What the bar asks of the table around it. An unset reader gives 0; unset senders go
    // through the server link.
    struct Hooks {
        // The bet in front of a seat (1 to 9), as far as the chip layer has shown it.
        std::function<ChipAmount(int seatNumber)> seatBet;
        std::function<void(std::string_view action, const ChipAmount& bet)> sendAction;
        std::function<void(int seatNumber)> sendShowHand;
    };

    // The notch size and the number of raise notches for a raise minimum and maximum.
    struct NotchLayout {
        ChipAmount notchVal;
        std::int64_t numNotches { 0 };
    };

    InPlayButtons();
    ~InPlayButtons() override;

    Hooks& hooks() { return m_hooks; }

    // The notch size starts at the minimum and doubles until at most 50 notches of it fit
    // between minimum and maximum. A minimum of 0 or less forms no notch (the whole track
    // is the all-in zone); a maximum below the minimum gives its one amount on one notch.
    static NotchLayout layoutNotches(const ChipAmount& raiseMin, const ChipAmount& raiseMax);
    // Notch 0 is the minimum, notch k below the notch count the minimum plus k notches,
    // any further notch the maximum.
    ChipAmount getSliderVal(std::int64_t notch) const;
    // The largest bet in front of a seat less the local player's own.
    ChipAmount callValueYT() const;

    // A click on a place or a slider button: sends the action (a raise at the maximum goes
    // as ALLIN) and hides the bar.
    void sendAction(std::string_view action);

    bool playerActive() const { return m_playerActive; }
    bool showCardsFlag() const { return m_showCardsFlag; }
    const std::array<std::string, kPlaces>& tags() const { return m_tags; }
    const ChipAmount& roomMinSt() const { return m_roomMinSt; }
    const ChipAmount& roomMaxSt() const { return m_roomMaxSt; }
    const ChipAmount& notchVal() const { return m_notchVal; }
    std::int64_t numNotches() const { return m_numNotches; }
    std::int64_t sliderNotchVal() const { return m_sliderNotchVal; }
    SliderControl* slider() const { return m_slider.get(); }

private:
    void onAddedToStage();
    void onRemovedFromStage();

    void onYourTurn(const nlohmann::json& request);
    void onPlayerWaiting(HouseEvent& e);
    void onPlayerAction(HouseEvent& e);
    void onBettingRoundCompleted(HouseEvent& e);
    void onNewGameRound(HouseEvent& e);
    void onWinners(HouseEvent& e);
    void onHandShown(HouseEvent& e);
    void onGameRoundCompleted(HouseEvent& e);
    void onStandUp(HouseEvent& e);

    void showPlace(int place, std::string_view label, std::string_view action);
    void showSlider(std::string_view title);
    void updateSlider();
    void onSlide(double value);
    void updateValue();
    void showCards(int seatNumber);

    void updatePrebetButtons();
    void resetPrebetButtons();
    void onPrebetButton(InPlayButtonStates& source, bool ticked);
    // Sends the first ticked pre-bet whose action the request allows; false when none does.
    bool firePrebet(const std::vector<std::string>& allowed);

    void hidePlaces();
    void hideTicks();
    void hideBar();

    Hooks m_hooks;
    bool m_playerActive { false };
    bool m_showCardsFlag { false };
    std::array<std::string, kPlaces> m_tags;
    ChipAmount m_roomMinSt { 0 };
    ChipAmount m_roomMaxSt { 0 };
    ChipAmount m_notchVal { 0 };
    std::int64_t m_numNotches { kMostNotches };
    std::int64_t m_sliderNotchVal { 0 };
    std::unique_ptr<SliderControl> m_slider;
    double m_thumbStart { 0 };
    double m_callLabelY { 0 };

    std::array<std::shared_ptr<platform::DisplayObject>, kPlaces> m_places;
    std::array<std::shared_ptr<platform::TextField>, kPlaces> m_placeTexts;
    std::shared_ptr<platform::TextField> m_callTxtValue;
    std::shared_ptr<platform::MovieClip> m_raiseSlider;
    std::shared_ptr<platform::TextField> m_raiseTitle;
    std::shared_ptr<platform::TextField> m_raiseValue;
    std::shared_ptr<platform::DisplayObject> m_raiseBtn;
    std::shared_ptr<platform::DisplayObject> m_raiseAllInBtn;
    std::array<std::shared_ptr<InPlayButtonStates>, kTicks> m_ticks;
    std::array<std::shared_ptr<platform::TextField>, kTicks> m_tickTexts;
    std::shared_ptr<platform::DisplayObject> m_showCardsBtn;
    platform::Subscription m_showCardsClick;

    std::vector<platform::Subscription> m_subscriptions;
    std::vector<platform::Subscription> m_tableEvents;
};

}
