#pragma once
#include "core/model/ChipAmount.h"
#include "roulette/Piece.h"

namespace pelorax {

// An item of a stack on the betting field: a chip piece, which carries its chip value, or
// the win marker, which carries mark. A caller that flies a piece into a stack may set
// animation while it is on its way, so that the stack is not redrawn under it.
class BetPiece : public Piece {
public:
    explicit BetPiece(std::string_view symbol)
        : Piece(symbol)
    {
        stop();
    }

    ChipAmount value { 0 };
    bool mark { false };
    bool animation { false };
};

}
