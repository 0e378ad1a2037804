#pragma once
#include "table/actions/InPlayButtonStates.h"

namespace pelorax {

// The pre-bet tick as the action bar's layout places it.
class CheckBox : public InPlayButtonStates {
public:
    CheckBox()
        : InPlayButtonStates("CheckBox")
    {
    }
};

}
