/*
 * Runs two timelines at once: one tween slides the mask for the whole turn, while an empty tween
 * serves as a five-second delay before the colour steps. From then on the end of each colour tween
 * calls nextStep(), which starts the next entry of a fixed step table until it runs out. The
 * callbacks hold a raw this, so the destructor has to detach them and take the tweens out of
 * TweenManager.
 */
#include "table/timerBar.h"

#include "core/Game.h"
#include "core/TweenManager.h"
#include "core/sound/SoundManager.h"
#include "table/Seat.h"
#include "table/TableLinks.h"

namespace pelorax {

namespace {

platform::ColorTransform offsets(double red, double green, double blue)
{
    platform::ColorTransform c;
    c.greenMultiplier = c.blueMultiplier = 0;
    c.redOffset = red;
    c.greenOffset = green;
    c.blueOffset = blue;
    return c;
}

double mix(double a, double b, double f) { return a + (b - a) * f; }

platform::ColorTransform mix(const platform::ColorTransform& a, const platform::ColorTransform& b, double f)
{
    platform::ColorTransform c;
    c.redMultiplier = mix(a.redMultiplier, b.redMultiplier, f);
    c.greenMultiplier = mix(a.greenMultiplier, b.greenMultiplier, f);
    c.blueMultiplier = mix(a.blueMultiplier, b.blueMultiplier, f);
    c.alphaMultiplier = mix(a.alphaMultiplier, b.alphaMultiplier, f);
    c.redOffset = mix(a.redOffset, b.redOffset, f);
    c.greenOffset = mix(a.greenOffset, b.greenOffset, f);
    c.blueOffset = mix(a.blueOffset, b.blueOffset, f);
    c.alphaOffset = mix(a.alphaOffset, b.alphaOffset, f);
    return c;
}

std::vector<timerBar::Step> makeSteps()
{
    const auto white = offsets(255, 255, 255);
    const auto red = offsets(200, 0, 0);
    std::vector<timerBar::Step> steps;
    steps.push_back({ platform::ColorTransform {}, red, timerBar::kTintSeconds });
    auto flashes = [&](int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            bool toRed = i % 2 == 0;
            // Even flashes fade from white to red and odd ones back to white, so a phase with an
            // even count ends white, where the next begins; the very first flash jumps from the
            // tint's red straight to white.
            steps.push_back({ toRed ? white : red, toRed ? red : white, seconds });
        }
    };
    flashes(2, 0.175);
    flashes(2, 0.125);
    flashes(4, 0.083);
    // The count must be odd for the bar to end red: the last index is 36, an even flash.
    flashes(37, 0.0416);
    // The third step of the third flash phase starts the countdown.
    steps[1 + 2 + 2 + 2].countdown = true;
    return steps;
}

}

const std::vector<timerBar::Step>& timerBar::colourSteps()
{
    // Static, because nextStep() lets its tween hold a reference to a step; a table returned by
    // value would leave it dangling.
    static const std::vector<Step> steps = makeSteps();
    return steps;
}

timerBar::timerBar()
    : MovieClip("timerBar")
{
    stop();
    m_timeBar = getChildByName("timeBar");
    m_timerMask = getChildByName("timerMask");
    if (m_timeBar && m_timerMask)
        m_timeBar->setMask(m_timerMask);
    runAnimation();
    m_colorTint = {};
    applyTint();
}

timerBar::~timerBar()
{
    // Subscriptions go first, so that removing a tween cannot reach nextStep() on a bar being
    // destroyed.
    m_subscriptions.clear();
    for (auto* tween : { &m_slide, &m_hold, &m_colorTween })
        TweenManager::removeTween(*tween);
}

void timerBar::runAnimation()
{
    if (m_timerMask)
        m_slide = TweenManager::addTween(std::make_shared<platform::Tween>(
            m_timerMask, "x", &platform::Easing::linear, kMaskStart, kMaskEnd, kSlideSeconds));
    m_hold = TweenManager::addTween(std::make_shared<platform::Tween>([](double) {}, &platform::Easing::linear, 0, 1, kHoldSeconds));
    m_subscriptions.push_back(m_hold->addEventListener(platform::TweenEvent::MOTION_FINISH, [this](platform::Event&) { nextStep(); }));
}

void timerBar::nextStep()
{
    auto& steps = colourSteps();
    if (m_step >= steps.size())
        return; // the last step leaves the bar red
    const Step& step = steps[m_step++];
    if (step.countdown) {
        auto seat = m_seat.lock();
        int local = localSeatNumber();
        // An expired seat, or a local seat number of 0 or less, skips only the sound; the colours
        // go on.
        if (seat && local > 0 && seat->getNumber() == local)
            if (auto* game = Game::getInstance())
                game->getSoundManager().onPlayerTurn3s();
    }
    m_colorTween = TweenManager::addTween(std::make_shared<platform::Tween>(
        [this, &step](double f) {
            m_colorTint = mix(step.from, step.to, f);
            applyTint();
        },
        &platform::Easing::linear, 0, 1, step.seconds));
    // Earlier subscriptions stay in the list, which reaches 47 entries in a full run: the hold and
    // 46 colour steps.
    m_subscriptions.push_back(m_colorTween->addEventListener(platform::TweenEvent::MOTION_FINISH, [this](platform::Event&) { nextStep(); }));
}

void timerBar::applyTint()
{
    if (m_timeBar)
        m_timeBar->setColorTransform(m_colorTint);
}

}
