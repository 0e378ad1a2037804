#pragma once
#include "table/TurningClip.h"

namespace pelorax {

// A club turning about its vertical axis under a perspective of its own, one turn
// every 2 s, for ever.
class RotatingClub : public TurningClip {
public:
    RotatingClub();
};

}
