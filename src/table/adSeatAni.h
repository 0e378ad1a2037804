#pragma once
#include "platform/display/MovieClip.h"

namespace pelorax {

// The picture of a freed seat's chip-store advert. It has no behaviour of its own: it
// plays its frames as its layout has them.
class adSeatAni : public platform::MovieClip {
public:
    adSeatAni();
};

}
