/*
 * Hides the pieces one by one in list order as flights end, then detaches them all.
 */
#include "roulette/UndoBetAnimation.h"

#include "platform/display/DisplayObjectContainer.h"

namespace pelorax {

void UndoBetAnimation::onPieceArrived()
{
    // With three pieces, a counter of 3 gives index 0 and a counter of 2 gives index 1; a counter
    // of 0 gives 3, which the bounds test skips.
    auto arrived = list().size() - static_cast<std::size_t>(animateCounter());
    if (arrived < list().size())
        list()[arrived]->setVisible(false);
}

void UndoBetAnimation::onAllArrived()
{
    for (const auto& piece : list())
        if (auto* parent = piece->parent())
            parent->removeChild(piece);
}

}
