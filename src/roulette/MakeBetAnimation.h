#pragma once
#include "roulette/PieceFlight.h"

namespace pelorax {

// The flight into place: the caller puts each piece where it must end up and writes
// where it starts into oldX and oldY; run shows the pieces and flies them in.
class MakeBetAnimation : public PieceFlight {
public:
    MakeBetAnimation(std::vector<std::shared_ptr<Piece>> list, double speed)
        : PieceFlight(std::move(list), speed, true)
    {
    }

    std::string toString() const override { return "MakeBetAnimation"; }
};

}
