#pragma once
#include "roulette/PieceFlight.h"

namespace pelorax {

// The flight away: as in MakeBetAnimation, but the pieces keep their visibility, each is
// hidden as it arrives (the first flight to end hides the first piece, and so on), and
// when the last has arrived all of them are taken off their parents. Aborted, it leaves
// its pieces where they are, in their parents.
class UndoBetAnimation : public PieceFlight {
public:
    UndoBetAnimation(std::vector<std::shared_ptr<Piece>> list, double speed)
        : PieceFlight(std::move(list), speed, false)
    {
    }

    std::string toString() const override { return "UndoBetAnimation"; }

protected:
    void onPieceArrived() override;
    void onAllArrived() override;
};

}
