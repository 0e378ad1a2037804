#pragma once
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <optional>
#include <string_view>

namespace pelorax {

// The roulette wheel and its ball. Given a winning number, the ball runs round the outer
// track while the wheel turns and slows, one of eight drawn drop clips lets it fall into a
// pocket, and the wheel is turned so that this pocket is the winning number's; the ball
// then rides in it, "change" is dispatched, and doSlowStop brings the wheel to rest.
//
// Everything moves on frame handlers of the rotator itself: the wheel and the turret show
// the frame of the virtual frame (148 a turn, 4 a pocket), the ball is placed on every
// frame. Taken off the display tree, the rotator stops whatever runs, as doStop does, and
// the ball leaves the wheel; nothing turns on afterwards.
//
// Layout: mcRoulette (the wheel; its position is the centre of every ball path), mcTower
// (the turret, which the screen also uses as its spin button) and mcMask (masks the ball).
class Roulette37Rotator : public platform::MovieClip {
public:
    // One turn of the wheel in virtual frames: 37 pockets of 4.
    static constexpr int rFrames = 148;
    // The free run covers 2 * 5 + 1 half turns in 100 ticks; the wheel turns 56 virtual
    // frames beyond a whole turn meanwhile.
    static constexpr int _ballAnimationRounds = 5;
    static constexpr int _ffTicks = 56;
    static constexpr int kFreeRunTicks = 100;
    static constexpr int kDropClips = 8;
    // The ball layer is turned anticlockwise by this many degrees.
    static constexpr double kLayerRotation = -15;
    static constexpr std::string_view kDropClipSymbol = "com.ryx.games.roulette.view.ui.BallAnimation";
    // The numbers drop clips 1 to 8 leave their ball on, at virtual frame 0.
    static constexpr unsigned kLandingNumbers[kDropClips] = { 12, 31, 4, 8, 36, 21, 5, 34 };

    // A track of the ball: an ellipse about a centre placed relative to the wheel's.
    struct Track {
        double dx, dy, across, down;
    };
    static constexpr Track kOuterTrack { 0, -6, 135, 105 };
    static constexpr Track kPocketTrack { 3, 4, 78, 68 };

    Roulette37Rotator();
    ~Roulette37Rotator() override;

    // Builds the ball layer (masked, under the turret) and the ball. Once, before the rest.
    void prepare();
    // Starts the spin that ends with the ball in the pocket of `number` (1 to 36, 37 for
    // zero). False, and nothing turns, for any other number, before prepare, or when the
    // library has no drop clip.
    bool rouletteStop(unsigned number);
    // The ball stops riding at the steady speed: the wheel slows to rest in 80 frames with
    // the ball in its pocket, then the ball leaves the wheel. Only while the ball rides.
    void doSlowStop();
    // Ends whatever turns (a slowing at once, and equally a spin under way) and takes the
    // ball off the wheel; nothing when the ball is not on it.
    void doStop();

    double virtualFrame() const { return m_virtualFrame; }
    // 148 or more loses 148 once; both clips then show round(v / 148 * frames) mod frames + 1.
    void setVirtualFrame(double value);

    // Puts the clip into the mask while the mask holds nothing, its position taken as
    // stage coordinates and turned into the rotator's.
    void updateBallMask(const platform::DisplayObjectPtr& clip);

    // The turret, for the screen's spin button and glow.
    const std::shared_ptr<platform::MovieClip>& mcTower() const { return m_tower; }

    // A number's pocket offset: 4 times its place in the wheel order (15 has 0, zero 8,
    // 19 has 144); none for a number not on the wheel.
    static std::optional<int> _getBetOffset(unsigned number);
    // The spin's end frame E for a drop clip of `frames` frames whose landing number is
    // `landing`, and its start frame S, 56 before E.
    static int _getRouletteTargetFrame(int frames, unsigned landing, unsigned number);
    static int startFrameFor(int endFrame);

    // The spin's phase, and what it moves (for the screen and tests).
    enum class Phase { Idle, FreeRun, Drop, Riding, Slowing };
    Phase phase() const { return m_phase; }
    const std::shared_ptr<platform::Sprite>& ball() const { return m_ball; }
    const std::shared_ptr<platform::Sprite>& ballLayer() const { return m_layer; }
    const std::shared_ptr<platform::MovieClip>& dropClip() const { return m_drop; }

private:
    void _goForABet(unsigned number, int clip);
    void _startBallRotation();
    void _hugeMovingHandler();
    void _startMovingWithAnimation();
    void _waitForBall();
    void _moveRoultteWithBall();
    void _normalMovingHandler();
    void _stopMovingHandler();
    void _ballLikeRotator();
    void placeOnTrack(const Track& track, double angle);
    void onFrame(void (Roulette37Rotator::*step)());
    void removeFromLayer(const platform::DisplayObjectPtr& object);
    static void showFrame(platform::MovieClip& clip, double virtualFrame);

    std::shared_ptr<platform::MovieClip> m_wheel;
    std::shared_ptr<platform::MovieClip> m_tower;
    std::shared_ptr<platform::DisplayObject> m_mask;
    std::shared_ptr<platform::Sprite> m_layer;
    std::shared_ptr<platform::Sprite> m_ball;
    double m_centreX { 0 };
    double m_centreY { 0 };
    double m_virtualFrame { 0 };

    Phase m_phase { Phase::Idle };
    platform::Subscription m_frameHandler;
    platform::Subscription m_removed;
    // The spin: its drop clip and the frames of it still to show, the winning number, the
    // start and end frames, the free run's tick, ticks to go, wheel step and unrounded turn.
    std::shared_ptr<platform::MovieClip> m_drop;
    int m_dropFramesLeft { 0 };
    unsigned m_number { 0 };
    int m_startFrame { 0 };
    int m_endFrame { 0 };
    int m_tick { 0 };
    int m_ticksLeft { 0 };
    double m_step { 0 };
    double m_turn { 0 };
    // The winning pocket's offset while the ball rides in it, and the speed while slowing.
    int m_pocketOffset { 0 };
    double m_stopValue { 0 };
};

}
