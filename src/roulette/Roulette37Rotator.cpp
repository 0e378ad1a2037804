/*
 * Plays one roulette spin as a chain of frame steps over shared members: the free run, the drop
 * clip, the ride in the pocket and the slowing. rouletteStop works the start and end frames out
 * backwards from the winning number, and each stage hands over by replacing the frame handler.
 * prepare has to come first, because a spin needs the ball and its layer. doStop returns to Idle
 * from any phase, and the slowing ends through it too.
 */
#include "roulette/Roulette37Rotator.h"

#include "core/Game.h"
#include "core/sound/SoundManager.h"
#include "platform/library/Library.h"
#include "platform/time/Random.h"
#include "roulette/RouletteNumbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace pelorax {

namespace {

// The step falls from 4 by 1.5% a tick and meets its floor of 1 on the 92nd, so 100 ticks add up
// to about 205 virtual frames: a turn of 148 and 57 more. These values are therefore tied to
// _ffTicks and kFreeRunTicks; changing one alone makes the wheel jump when the drop begins.
constexpr double kFirstWheelStep = 4;
constexpr double kWheelSlowing = 0.985;
constexpr double kStopBelow = 0.3;
constexpr std::string_view kBallMoving = "ball-moving";

// g(x) = 1.618 - 1 / (x + 0.618): from about 0 to about 1 as x runs from 0 to 1, its slope
// falling from 2.618 to 0.382, so the ball slows to a seventh of its first speed.
double _oo(double x) { return 1.618 - 1 / (x + 0.618); }

SoundManager* sounds()
{
    auto* game = Game::getInstance();
    return game ? &game->getSoundManager() : nullptr;
}

// The sound a drop-clip label names: "play_ball-bounce_2" names "ball-bounce". Labels
// that do not begin with "play", or hold no "_", name none.
std::string_view labelSound(std::string_view label)
{
    if (!label.starts_with("play"))
        return {};
    auto first = label.find('_');
    if (first == std::string_view::npos)
        return {};
    auto name = label.substr(first + 1);
    return name.substr(0, name.find('_'));
}

}

Roulette37Rotator::Roulette37Rotator()
    : MovieClip("Roulette37Rotator")
{
    stop();
    m_wheel = getChildByName<platform::MovieClip>("mcRoulette");
    m_tower = getChildByName<platform::MovieClip>("mcTower");
    m_mask = getChildByName("mcMask");
    if (m_wheel) {
        m_centreX = m_wheel->x();
        m_centreY = m_wheel->y();
    }
    // The wheel and the turret show the frame the virtual frame gives them, nothing else.
    for (auto* clip : { m_wheel.get(), m_tower.get() })
        if (clip)
            clip->stop();
    setVirtualFrame(0);
    m_removed = addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event&) { doStop(); });
}

Roulette37Rotator::~Roulette37Rotator() = default;

void Roulette37Rotator::prepare()
{
    if (m_layer)
        return;
    m_layer = std::make_shared<platform::Sprite>();
    m_layer->setName("mcContentElement");
    m_layer->setRotation(kLayerRotation);
    m_layer->setMouseEnabled(false);
    m_layer->setMouseChildren(false);
    // Taking the turret's index pushes the turret one place up, so the ball passes beneath it.
    // Without a turret the layer goes on top.
    int below = m_tower ? getChildIndex(m_tower.get()) : numChildren();
    addChildAt(m_layer, std::max(below, 0));
    if (m_mask) {
        m_mask->setMouseEnabled(false);
        m_layer->setMask(m_mask);
    }
    m_ball = std::make_shared<platform::Sprite>();
    m_ball->setName("ball");
    if (auto ball = platform::Library::instance().create("Ball"))
        m_ball->addChild(ball);
    m_ball->setPosition(m_centreX, m_centreY);
}

std::optional<int> Roulette37Rotator::_getBetOffset(unsigned number)
{
    auto& order = RouletteNumbers::wheelOrder;
    auto it = std::find(order.begin(), order.end(), number);
    if (it == order.end())
        return std::nullopt;
    return 4 * static_cast<int>(it - order.begin());
}

int Roulette37Rotator::_getRouletteTargetFrame(int frames, unsigned landing, unsigned number)
{
    // When the drop clip has run, the wheel stands at end frame + frames, which is the number's
    // offset minus the landing offset, modulo 148. For 60 frames, landing offset 24 and number
    // offset 8: 14800 - 60 - 24 + 8 = 14724, remainder 72; then 72 + 60 = 132, which is 8 - 24 +
    // 148.
    int e = (rFrames * 100 - frames - _getBetOffset(landing).value_or(0) + _getBetOffset(number).value_or(0)) % rFrames;
    return e < 0 ? e + rFrames : e;
}

// Ten turns are added so that an end frame below 56 does not go negative: 20 gives 1480 + 20 - 56
// = 1444, remainder 112.
int Roulette37Rotator::startFrameFor(int endFrame) { return (rFrames * 10 + endFrame - _ffTicks) % rFrames; }

void Roulette37Rotator::setVirtualFrame(double value)
{
    // One subtraction is enough, since the steps here add at most 1 to a value below 148.
    if (value >= rFrames)
        value -= rFrames;
    m_virtualFrame = value;
    if (m_wheel)
        showFrame(*m_wheel, value);
    if (m_tower)
        showFrame(*m_tower, value);
}

void Roulette37Rotator::showFrame(platform::MovieClip& clip, double virtualFrame)
{
    int frames = clip.totalFrames();
    // Nearest whole frame, halves up; a value left at 148 or more (or below 0) wraps.
    auto nearest = static_cast<long long>(std::floor(virtualFrame / rFrames * frames + 0.5));
    // With a clip of 148 frames, 147.8 rounds to 148, wraps to 0 and shows frame 1.
    auto frame = static_cast<int>(((nearest % frames) + frames) % frames) + 1;
    clip.gotoAndStop(frame);
}

bool Roulette37Rotator::rouletteStop(unsigned number)
{
    if (!m_layer || !_getBetOffset(number))
        return false;
    int clip = std::clamp(static_cast<int>(platform::Random::uniform() * kDropClips) + 1, 1, kDropClips);
    // Created before doStop, so a failure leaves a running spin untouched. m_drop is assigned
    // after doStop because doStop clears it.
    auto drop = platform::Library::instance().create<platform::MovieClip>(std::string(kDropClipSymbol) + std::to_string(clip));
    if (!drop)
        return false;
    // A spin still under way (which the screen never starts another over) ends here.
    doStop();
    m_drop = drop;
    m_drop->stop();
    _goForABet(number, clip);
    return true;
}

void Roulette37Rotator::_goForABet(unsigned number, int clip)
{
    m_number = number;
    m_dropFramesLeft = m_drop->totalFrames();
    m_endFrame = _getRouletteTargetFrame(m_dropFramesLeft, kLandingNumbers[clip - 1], number);
    m_startFrame = startFrameFor(m_endFrame);
    setVirtualFrame(m_startFrame);
    _startBallRotation();
}

void Roulette37Rotator::onFrame(void (Roulette37Rotator::*step)())
{
    // The assignment replaces the previous step's subscription, so one step at a time drives the
    // wheel.
    m_frameHandler = addEventListener(platform::Events::ENTER_FRAME, [this, step](platform::Event&) { (this->*step)(); });
}

void Roulette37Rotator::_startBallRotation()
{
    m_phase = Phase::FreeRun;
    m_ticksLeft = kFreeRunTicks;
    m_tick = 0;
    m_step = kFirstWheelStep;
    m_turn = m_startFrame;
    m_layer->addChild(m_ball);
    if (auto* s = sounds())
        s->onRouletteSound(kBallMoving);
    onFrame(&Roulette37Rotator::_hugeMovingHandler);
    // The first tick runs at once, which puts ball and wheel in place before the next frame event;
    // the free run is this call and 99 frames.
    _hugeMovingHandler();
}

void Roulette37Rotator::_hugeMovingHandler()
{
    constexpr double pi = std::numbers::pi;
    // The angle falls from pi, the left end of the track, through eleven half turns towards -10
    // pi, the right end.
    placeOnTrack(kOuterTrack, pi - (2 * _ballAnimationRounds + 1) * pi * _oo(double(m_tick) / kFreeRunTicks));
    ++m_tick;
    --m_ticksLeft;
    if (m_step > 1)
        m_step = std::max(1.0, m_step * kWheelSlowing);
    m_turn += m_step;
    if (m_turn >= rFrames)
        m_turn -= rFrames;
    // The hundredth tick does not show m_turn, by now about 57.3 past the start; the drop shows
    // end frame + 1, which is 57 past it, so the handover is smooth.
    if (m_ticksLeft <= 0) {
        m_frameHandler.reset();
        removeFromLayer(m_ball);
        _startMovingWithAnimation();
        return;
    }
    setVirtualFrame(m_turn);
}

void Roulette37Rotator::_startMovingWithAnimation()
{
    m_phase = Phase::Drop;
    if (auto* s = sounds())
        s->onRouletteSoundStop(kBallMoving);
    m_drop->setPosition(m_centreX, m_centreY);
    m_drop->gotoAndPlay(1);
    m_layer->addChild(m_drop);
    setVirtualFrame(m_endFrame);
    onFrame(&Roulette37Rotator::_waitForBall);
    _waitForBall();
}

void Roulette37Rotator::_waitForBall()
{
    setVirtualFrame(m_virtualFrame + 1);
    auto label = m_drop->currentFrameLabel();
    if (auto sound = labelSound(label); !sound.empty())
        if (auto* s = sounds())
            s->onRouletteSound(sound);
    // Counts calls, not the clip's own position: one virtual frame passes for each frame of the
    // clip, as the end frame calculation assumes.
    if (--m_dropFramesLeft > 0)
        return;
    m_frameHandler.reset();
    removeFromLayer(m_drop);
    m_drop.reset();
    _moveRoultteWithBall();
}

void Roulette37Rotator::_moveRoultteWithBall()
{
    m_phase = Phase::Riding;
    m_pocketOffset = _getBetOffset(m_number).value_or(0);
    m_layer->addChild(m_ball);
    onFrame(&Roulette37Rotator::_normalMovingHandler);
    _ballLikeRotator();
    // Dispatched last, so a listener finds the phase, the handler and the ball's place already
    // set.
    dispatchEvent(platform::Event(std::string(platform::Events::CHANGE)));
}

void Roulette37Rotator::_normalMovingHandler()
{
    setVirtualFrame(m_virtualFrame + 1);
    _ballLikeRotator();
}

void Roulette37Rotator::doSlowStop()
{
    if (m_phase != Phase::Riding)
        return;
    m_phase = Phase::Slowing;
    m_stopValue = 1;
    onFrame(&Roulette37Rotator::_stopMovingHandler);
}

void Roulette37Rotator::_stopMovingHandler()
{
    // The speed drops below 0.3 on the 80th call, after about 47 virtual frames, roughly a third
    // of a turn.
    setVirtualFrame(m_virtualFrame + m_stopValue);
    m_stopValue *= kWheelSlowing;
    _ballLikeRotator();
    if (m_stopValue < kStopBelow)
        doStop();
}

void Roulette37Rotator::doStop()
{
    // The ball (or the drop clip showing it) is on the wheel from the spin's start until
    // the wheel has come to rest.
    if (m_phase == Phase::Idle)
        return;
    if (m_phase == Phase::FreeRun)
        if (auto* s = sounds())
            s->onRouletteSoundStop(kBallMoving);
    m_frameHandler.reset();
    m_phase = Phase::Idle;
    removeFromLayer(m_ball);
    if (m_drop) {
        removeFromLayer(m_drop);
        m_drop.reset();
    }
}

void Roulette37Rotator::_ballLikeRotator()
{
    // As the ride begins, the virtual frame less the pocket offset comes to minus the landing
    // offset, so the ball appears where the drop clip left it and then turns with the wheel.
    placeOnTrack(kPocketTrack, (m_virtualFrame - m_pocketOffset) / rFrames * 2 * std::numbers::pi);
}

void Roulette37Rotator::placeOnTrack(const Track& track, double angle)
{
    m_ball->setPosition(m_centreX + track.dx + track.across * std::cos(angle), m_centreY + track.dy + track.down * std::sin(angle));
}

void Roulette37Rotator::removeFromLayer(const platform::DisplayObjectPtr& object)
{
    // The parent test lets doStop call this during the drop, when the ball is not in the layer.
    if (object && m_layer && object->parent() == m_layer.get())
        m_layer->removeChild(object.get());
}

void Roulette37Rotator::updateBallMask(const platform::DisplayObjectPtr& clip)
{
    auto* mask = m_mask ? m_mask->asContainer() : nullptr;
    if (!clip || !mask || mask->numChildren() > 0)
        return;
    auto local = globalToLocal({ clip->x(), clip->y() });
    clip->setPosition(local.x, local.y);
    mask->addChild(clip);
}

}
