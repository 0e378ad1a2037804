#pragma once
#include "core/model/ChipAmount.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/events/Liveness.h"
#include "platform/time/Loop.h"
#include "platform/tween/Tween.h"
#include "roulette/Animator.h"
#include "roulette/RouletteHistoryBetItem.h"
#include "roulette/RouletteModel.h"
#include "roulette/RouletteStateVO.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

class Controls;
class Roulette37Field;
class Roulette37Rotator;
class RouletteHistory;
class RouletteMiniDisplay;

// The roulette scene. Added to the display tree it asks the server to enter the roulette,
// shows the chip values and the level it answers, and plays round after round: a chip
// button chooses the chip, a tap on the field stakes it (never beyond the balance), undo,
// clear and repeat take stakes back or stake the last round again, the spin sends the
// stakes, the wheel turns to the winning number, and the result display flies lost chips
// off the table and won chips onto it before the next round.
//
// Everything it starts is its own: its step queue, its placement and undo flights, its
// one-shot delays and its tweens stop when it leaves the display tree, and a reply that
// comes after is dropped. While it is on the stage the display runs at 24 frames a second.
//
// On small screens (a diagonal of 6.2 inches or less) the playing area (mcContainer: the
// background and mcWrapper with the field, the flight layer and the wheel) zooms by 1.3
// onto the field while staking and onto the wheel while spinning, and may be panned.
class RouletteGameUI : public platform::MovieClip {
public:
    static constexpr double kFrameRate = 24;
    // Said when the enter request is refused or gets no usable answer.
    static constexpr std::string_view kCannotOpen = "The roulette could not be opened. Please try again later.";
    // Milliseconds; a flight takes the value divided by 1000, in seconds.
    static constexpr double ANIMATION_FISHKA_INTO_FIELD = 500;
    static constexpr double ANIMATION_FISHKA_UNDO = 500;
    static constexpr double ANIMATION_FISHKA_LOSE = 1000;
    static constexpr double ANIMATION_FISHKA_WIN = 500;
    static constexpr double ANIMATION_SHOW_RESULT = 2500;
    static constexpr double kMarkerDropSeconds = 0.3;
    static constexpr double kMarkerDropHeight = 200;
    // From the ball at rest to the result display, and from a repeat's stakes to its spin.
    static constexpr double kResultDelay = 1000;
    static constexpr double kRepeatSpinDelay = 1000;
    // Lost chips fly this far left of the background picture; won chips come from here.
    static constexpr double kLostChipsOffset = 200;
    static constexpr platform::Point kWinChipsOrigin { 380, 0 };
    static constexpr std::size_t kChipButtons = 6;
    static constexpr unsigned kLevelId = 1;

    static constexpr double kSmallScreenInches = 6.2;
    static constexpr double zScale = 1.3;
    static constexpr double kZoomSeconds = 1;
    static constexpr double kChipLift = 12;
    static constexpr double kChipLiftSeconds = 0.25;

    static constexpr std::string_view kBalanceWarning = "You can't make a bet!\nYour balance is low";
    static constexpr std::string_view kSpinFailedWarning = "Your spin did not go through.\nYour chips are back.";

    // What the screen asks of the shell beyond Scenes: the lobby's player strip, hidden while
    // the roulette is up, shows the balance again.
    struct Hooks {
        std::function<void()> updateChipsValue;
    };
    static Hooks& hooks();

    RouletteGameUI();
    ~RouletteGameUI() override;

    // Start-up; runs once, when the screen first comes onto the display tree.
    void init();
    // The enter reply: the chip values, then the level (none when the reply has no level 1).
    void prepare(std::vector<ChipAmount> chipValues);
    void setLevel(std::shared_ptr<RouletteLevelVO> level);
    // The unlock and the lock of the betting controls.
    void enableUI();
    void disableUI();
    // The bet and win boxes, and the chip buttons enabled.
    void updateUIData();
    void setBalance(const ChipAmount& amount);
    void _updateBalance();
    void showSpinResult(const SpinDataVO& result);
    void onReadyToPlay(bool afterSpin = true);
    void ___onReadyToPlay() { onReadyToPlay(true); }
    // The spin button, the wheel tower and the repeat button.
    void _spinRunHandler(const platform::DisplayObject* source);
    void makeSpin();
    void _sendSpinRequest();
    // Stakes the previous round again, in order; false when a stake is refused.
    bool doRepeat();
    // Takes the last placement off the list and gives it, or none.
    std::optional<RouletteHistoryBetItem> undo();
    void onUndoClick();
    void onClearClick();
    // The chip set becomes the chip values from that index on; the table is cleared.
    void setActiveBets(unsigned index);

    // Small-screen zoom and effects.
    void zoomInto(std::optional<platform::Point> point);
    void shake(std::shared_ptr<platform::DisplayObject> target, int frames = 10, double amount = 30);
    void handleShakeEnterFrame();
    // The warning bubble above the pointer.
    void showWarning(std::string_view text);

    // In small-screen mode moves the edge controls out by the stage margin, from their
    // places in the art; at start-up and again whenever the screen changes size.
    void placeEdgeControls();

    // State, for the shell and tests.
    bool needZoooming() const { return m_needZoooming; }
    const std::optional<platform::Point>& zoomPoint() const { return m_zoomPoint; }
    bool dragEnabled() const { return m_dragEnabled; }
    int currentBetIndex() const { return m_currentBetIndex; }
    const std::vector<ChipAmount>& fishkas() const { return m_fishkas; }
    const std::vector<RouletteHistoryBetItem>& history() const { return m_history; }
    const std::vector<RouletteHistoryBetItem>& prevHistory() const { return m_prevHistory; }
    const RouletteStateVO& gameState() const { return m_gameState; }
    const std::shared_ptr<RouletteLevelVO>& activeLevel() const { return m_activeLevel; }
    const Animator& animator() const { return m_animator; }
    bool spinUnderWay() const { return m_spinning; }
    const std::shared_ptr<platform::Sprite>& mcContainer() const { return m_container; }
    const std::shared_ptr<platform::Sprite>& mcWrapper() const { return m_wrapper; }
    const std::shared_ptr<platform::Sprite>& mcFArea() const { return m_fArea; }

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void findChildren();
    void wireControls();
    void buildLayers();
    void smallScreenLayout();
    void onRouletteReady(const nlohmann::json& reply);
    void onSpinReply(const nlohmann::json& reply);
    void onSpinFailed();
    void onChipChosen(std::size_t index);
    void onFieldSelect(const platform::DisplayObjectPtr& item);
    // One placement with its balance check; false when refused.
    bool placeBet(const platform::DisplayObjectPtr& cell, const ChipAmount& amount);
    void onBallStopped();
    void showResult();
    void cleanUp();
    void setTowerActive(bool active);
    void setFieldInput(bool on);
    // The texts of the bet and win boxes.
    void showAmounts();
    platform::Point fieldCentre() const;
    void setButtons(bool staking);
    void setChipButtonsEnabled(bool enabled);
    // The chip button a value flies from and back to.
    platform::DisplayObject* buttonFor(const ChipAmount& value) const;
    // A chip button's centre in the coordinates of `space`.
    platform::Point buttonCentreIn(const ChipAmount& value, const platform::DisplayObject& space) const;
    void runFlight(std::shared_ptr<Animation> flight, std::function<void()> landed = {});
    void liftChip(std::size_t index, bool up);
    void onZoomTouchBegin(platform::Event& e);
    void onTouchEnd(platform::Event& e);
    void tweenContainer(std::string property, double to);
    platform::Rectangle panBounds() const;
    void localPlayerChips(std::function<void(class PlayerObject&)> change);
    ChipAmount balance() const;
    void sound(std::string_view name);

    // Children placed in the art.
    std::shared_ptr<Roulette37Field> m_field;
    std::shared_ptr<Roulette37Rotator> m_rotator;
    std::shared_ptr<RouletteHistory> m_monitor;
    std::shared_ptr<RouletteMiniDisplay> m_microscope;
    std::shared_ptr<Controls> m_controls;
    platform::DisplayObjectPtr m_btnSpin, m_btnUndo, m_btnClearBets, m_btnRepeat, m_btnLobby;
    platform::DisplayObjectPtr m_betContainer, m_winContainer, m_image, m_userArea, m_buyChipsBtn;
    std::shared_ptr<platform::DisplayObjectContainer> m_warning;
    std::shared_ptr<platform::TextField> m_txtBet, m_txtWin, m_txtText, m_userCredits;
    // Layers made at start-up.
    std::shared_ptr<platform::Sprite> m_container, m_wrapper, m_fArea;

    RouletteModel m_model;
    RouletteStateVO m_gameState;
    std::shared_ptr<RouletteLevelVO> m_activeLevel;
    std::optional<SpinDataVO> m_playData;
    std::vector<ChipAmount> m_fishkas;
    int m_currentBetIndex { -1 };
    std::vector<RouletteHistoryBetItem> m_history;
    std::vector<RouletteHistoryBetItem> m_prevHistory;
    Animator m_animator;
    bool m_ready { false };
    bool m_spinning { false };
    bool m_started { false };
    double m_previousFrameRate { 0 };

    // Placement and undo flights, which run beside the queue.
    std::vector<std::shared_ptr<Animation>> m_flights;
    platform::Delay m_resultDelay;
    platform::Delay m_repeatDelay;

    // Zoom, panning, lift, glow and shake.
    bool m_needZoooming { false };
    std::optional<platform::Point> m_zoomPoint;
    bool m_dragEnabled { false };
    bool m_dragging { false };
    std::map<const platform::DisplayObject*, double> m_buttonsPositions;
    std::map<const platform::DisplayObject*, double> m_edgeArtX;
    std::map<std::string, std::shared_ptr<platform::Tween>> m_containerTweens;
    std::shared_ptr<platform::Tween> m_zoomMove;
    platform::Subscription m_zoomMoveEnd;
    std::map<std::size_t, std::shared_ptr<platform::Tween>> m_liftTweens;
    std::shared_ptr<platform::Tween> m_warningTween;
    platform::Subscription m_warningStep;
    platform::Delay m_warningHold;
    int _shakeTime { 0 };
    double _maxShakeAmount { 0 };
    platform::Point _startPosition;
    std::weak_ptr<platform::DisplayObject> m_shakeTarget;
    platform::Subscription m_shakeFrames;

    std::vector<platform::Subscription> m_subscriptions;
    // Dropped on removal from the display tree.
    std::vector<platform::Subscription> m_stageSubscriptions;
    platform::Liveness m_alive;
};

}
