/*
 * Runs the sparkle as two phases, each a set of linear tweens started together by phase(). The
 * constructor starts the first, whose end calls secondPhase. Nothing listens to the second, so the
 * star rests at alpha 0.
 */
#include "table/Star.h"

#include "core/Constants.h"
#include "core/TweenManager.h"

namespace pelorax {

namespace {
constexpr double kPhaseSeconds = 0.6;
}

Star::Star()
    : MovieClip("Star")
{
    stop();
    m_starObj = getChildByName("starObj");
    animateStar();
}

Star::~Star() = default;

void Star::animateStar()
{
    phase(0, 0.95, Constants::alpSpd, 0, 180, 0.3, 1);
    // Without the star object there are no tweens and no second phase. The tween waited for is
    // scaleY, so the length of the fade does not delay the change.
    if (!m_tweens.empty())
        m_phaseEnd = m_tweens.back()->addEventListener(platform::TweenEvent::MOTION_FINISH, [this](platform::Event&) { secondPhase(); });
}

void Star::secondPhase()
{
    // The listener is released before phase() drops the tween it hangs on.
    m_phaseEnd.reset();
    phase(0.95, 0, kPhaseSeconds, 180, 360, 1, 2);
}

// Four tweens together; the last one made is the vertical scale, whose end marks the phase's.
void Star::phase(double alphaFrom, double alphaTo, double alphaSeconds, double turnFrom, double turnTo, double scaleFrom,
    double scaleTo)
{
    m_tweens.clear();
    if (!m_starObj)
        return;
    auto tween = [this](const char* property, double from, double to, double seconds) {
        m_tweens.push_back(TweenManager::addTween(
            std::make_shared<platform::Tween>(m_starObj, property, &platform::Easing::linear, from, to, seconds)));
    };
    tween("alpha", alphaFrom, alphaTo, alphaSeconds);
    tween("rotation", turnFrom, turnTo, kPhaseSeconds);
    tween("scaleX", scaleFrom, scaleTo, kPhaseSeconds);
    tween("scaleY", scaleFrom, scaleTo, kPhaseSeconds);
}

}
