#pragma once
#include "table/TurningClip.h"

namespace pelorax {

// A light flash turning in the plane of the screen, one turn every 3.5 s, for ever.
class flash : public TurningClip {
public:
    flash();
};

}
