#pragma once
#include "platform/events/Subscription.h"
#include "platform/tween/Tween.h"
#include "roulette/Animation.h"
#include "roulette/Piece.h"

#include <memory>
#include <vector>

namespace pelorax {

// What the two chip flights share. Built, each piece's present position becomes its
// destination (needX, needY) and the piece waits at its start (oldX, oldY). Run, every
// piece flies to its destination in `speed` seconds, x and y together, easing out
// (quadratic); with no pieces the flight is done at once. The tweens are the flight's own:
// cancelling or destroying it stops them and leaves the pieces where they are.
class PieceFlight : public Animation {
public:
    ~PieceFlight() override;

    const std::vector<std::shared_ptr<Piece>>& list() const { return m_list; }
    double speed() const { return m_speed; }
    // Flights of this step that have not ended yet.
    int animateCounter() const { return m_animateCounter; }

protected:
    PieceFlight(std::vector<std::shared_ptr<Piece>> list, double speed, bool showPieces);

    bool run() override;
    void cancel() override;
    // As each piece's tween ends, before the counter goes down.
    virtual void onPieceArrived() { }
    // When the last one has ended, before the step completes.
    virtual void onAllArrived() { }

private:
    struct Flight {
        std::shared_ptr<platform::Tween> tween;
        platform::Subscription finished;
    };
    void onTweenFinished();

    std::vector<std::shared_ptr<Piece>> m_list;
    double m_speed;
    bool m_showPieces;
    int m_animateCounter { 0 };
    std::vector<Flight> m_tweens;
};

}
