#pragma once
#include "platform/display/MovieClip.h"

#include <string_view>

namespace pelorax {

// A display item that a chip flight moves: besides its position it carries where its
// flight begins (oldX, oldY: the caller sets them, in the parent's coordinates) and where
// it ends (needX, needY: the flight sets them from the position it finds). Built empty or
// from a library symbol's layout; a kind of piece with more to carry derives from it.
class Piece : public platform::MovieClip {
public:
    Piece() = default;
    explicit Piece(std::string_view symbol)
        : MovieClip(symbol)
    {
    }

    double oldX { 0 };
    double oldY { 0 };
    double needX { 0 };
    double needY { 0 };
};

}
