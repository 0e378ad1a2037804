#pragma once
#include "platform/display/MovieClip.h"

#include <vector>

namespace pelorax {

// The panel of the bust offer: a way to the chip store, and a close button. Either lets
// the offer's slide run on to its end.
class HighRollers : public platform::MovieClip {
public:
    HighRollers();
    ~HighRollers() override;

    void buyChipsCall();
    void closeHighRoller();

private:
    std::vector<platform::Subscription> m_subscriptions;
};

}
