#pragma once
#include "platform/display/MovieClip.h"

namespace pelorax {

// A place for one board card, with a back (`CardBack`) and a front (`CardFront`). Each face
// has a perspective of its own, so that turning it about its vertical axis looks solid.
class CardLocation : public platform::MovieClip {
public:
    static constexpr double kFieldOfView = 100;

    CardLocation();
    ~CardLocation() override;
};

}
