/*
 * Holds the clip on its frame and gives each face a projection centred on 0, 0; a face the layout
 * lacks is skipped.
 */
#include "table/cards/CardLocation.h"

namespace pelorax {

CardLocation::CardLocation()
    : MovieClip("CardLocation")
{
    stop();
    for (auto* name : { "CardBack", "CardFront" })
        if (auto face = getChildByName(name)) {
            face->perspectiveProjection().fieldOfView = kFieldOfView;
            face->perspectiveProjection().projectionCenter = platform::Point { 0, 0 };
        }
}

CardLocation::~CardLocation() = default;

}
