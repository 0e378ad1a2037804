#include "table/RotatingClub.h"

namespace pelorax {

RotatingClub::RotatingClub()
    : TurningClip("RotatingClub", "Club", "rotationY", 2)
{
    // The club turns under a projection of its own: a wide view centred on its origin.
    auto& projection = turned()->perspectiveProjection();
    projection.fieldOfView = 100;
    projection.projectionCenter = platform::Point { 0, 0 };
}

}
