#pragma once
#include "core/events/GameEvent.h"
#include "platform/display/DisplayObject.h"

#include <memory>
#include <string>

namespace pelorax {

// A tap on a cell or racetrack spot of the betting field: a bubbling GameEvent whose data
// holds `combo`, the instance name, and which carries `item`, the cell itself.
class FieldSelectEvent : public GameEvent {
public:
    static constexpr std::string_view SELECT = "select";

    explicit FieldSelectEvent(std::shared_ptr<platform::DisplayObject> cell)
        : GameEvent(SELECT, { { "combo", cell ? cell->name() : std::string() } })
        , item(std::move(cell))
    {
    }

    std::shared_ptr<platform::DisplayObject> item;
};

}
