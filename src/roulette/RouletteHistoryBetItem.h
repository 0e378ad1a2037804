#pragma once
#include "core/model/ChipAmount.h"
#include "platform/display/DisplayObject.h"

#include <memory>

namespace pelorax {

// One placement on the betting field, kept for undo and repeat: the cell it went on and
// the amount of that one placement.
struct RouletteHistoryBetItem {
    RouletteHistoryBetItem(std::shared_ptr<platform::DisplayObject> item_, ChipAmount bet_)
        : bet(std::move(bet_))
        , item(std::move(item_))
    {
    }

    ChipAmount bet { 0 };
    std::shared_ptr<platform::DisplayObject> item;
};

}
