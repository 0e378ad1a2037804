/*
 * Flies pieces along straight lines with one tween each and completes the step when the last tween
 * ends. The constructor already moves the pieces to their starts, run creates the tweens, and
 * onTweenFinished counts m_animateCounter down to 0.
 */
#include "roulette/PieceFlight.h"

#include "platform/tween/Easing.h"

#include <algorithm>

namespace pelorax {

PieceFlight::PieceFlight(std::vector<std::shared_ptr<Piece>> list, double speed, bool showPieces)
    : m_list(std::move(list))
    , m_speed(speed)
    , m_showPieces(showPieces)
{
    std::erase(m_list, nullptr);
    for (auto& piece : m_list) {
        piece->needX = piece->x();
        piece->needY = piece->y();
        piece->setPosition(piece->oldX, piece->oldY);
    }
}

PieceFlight::~PieceFlight() = default;

bool PieceFlight::run()
{
    if (m_list.empty())
        return true;
    for (auto& piece : m_list) {
        ++m_animateCounter;
        if (m_showPieces)
            piece->setVisible(true);
        // The tween holds its piece weakly. The start is fixed here but needX and needY are read
        // at each update: from 10 to 30, p = 0.5 gives 20.
        std::weak_ptr<Piece> weak = piece;
        double fromX = piece->x(), fromY = piece->y();
        auto move = [weak, fromX, fromY](double p) {
            if (auto target = weak.lock())
                target->setPosition(fromX + (target->needX - fromX) * p, fromY + (target->needY - fromY) * p);
        };
        Flight flight;
        flight.tween = std::make_shared<platform::Tween>(std::move(move), &platform::Easing::regularEaseOut, 0.0, 1.0, m_speed);
        flight.finished = flight.tween->addEventListener(platform::TweenEvent::MOTION_FINISH, [this](platform::Event&) { onTweenFinished(); });
        m_tweens.push_back(std::move(flight));
    }
    return false;
}

void PieceFlight::onTweenFinished()
{
    onPieceArrived();
    if (--m_animateCounter > 0)
        return;
    onAllArrived();
    // The finishing tween is still dispatching; the dispatcher keeps what it calls alive.
    m_tweens.clear();
    complete();
}

void PieceFlight::cancel()
{
    auto tweens = std::move(m_tweens);
    m_tweens.clear();
    for (auto& flight : tweens) {
        // The listener goes before the stop, so nothing that stop does can reach onTweenFinished
        // and complete a cancelled step.
        flight.finished.reset();
        flight.tween->stop();
    }
    m_animateCounter = 0;
}

}
