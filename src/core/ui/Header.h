#pragma once
#include "platform/display/MovieClip.h"

namespace pelorax {

// The header strip of the document clip. Its likes counter is hidden and takes no
// pointer input; its like button does nothing.
class Header : public platform::MovieClip {
public:
    Header();
};

}
