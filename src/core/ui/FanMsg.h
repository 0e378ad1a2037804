#pragma once
#include "core/ui/MessagePopUp.h"

#include <string>

namespace pelorax {

// The fan bonus message: "Fan Bonus" with the given text and an OK button.
class FanMsg : public MessagePopUp {
public:
    explicit FanMsg(const std::string& text);
};

}
