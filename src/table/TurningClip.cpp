#include "table/TurningClip.h"

#include "core/TweenManager.h"

namespace pelorax {

TurningClip::TurningClip(std::string_view symbol, std::string_view child, std::string property, double secondsPerTurn)
    : MovieClip(symbol)
    , m_property(std::move(property))
    , m_secondsPerTurn(secondsPerTurn)
{
    stop();
    auto named = child.empty() ? nullptr : getChildByName(child);
    m_turned = named ? named.get() : this;
    startTurning();
    m_lifecycle.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event&) { stopTurning(); }));
    m_lifecycle.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event&) {
        if (!m_turn)
            startTurning();
    }));
}

TurningClip::~TurningClip() { stopTurning(); }

void TurningClip::startTurning()
{
    // The clip itself has no owner yet while it is being built, so the turn drives the
    // property through this object; the clip stops the turn before it goes.
    m_turn = TweenManager::addTween(std::make_shared<platform::Tween>(
        [this](double degrees) { m_turned->setProperty(m_property, degrees); }, &platform::Easing::linear, 0, 360,
        m_secondsPerTurn));
    m_turnEnd = m_turn->addEventListener(platform::TweenEvent::MOTION_FINISH, [this](platform::Event&) { startTurning(); });
}

void TurningClip::stopTurning()
{
    m_turnEnd.reset();
    if (m_turn) {
        TweenManager::removeTween(m_turn);
        m_turn.reset();
    }
}

}
