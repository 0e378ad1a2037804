#pragma once
#include "table/TurningClip.h"

namespace pelorax {

// A spinner turning in the plane of the screen, one turn every 3.5 s, for ever.
class Spinner : public TurningClip {
public:
    Spinner();
};

}
