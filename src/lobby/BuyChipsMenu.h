#pragma once
#include "platform/display/MovieClip.h"

#include <vector>

namespace pelorax {

// The chip store, on the stage.
class BuyChipsMenu : public platform::MovieClip {
public:
    BuyChipsMenu();
    ~BuyChipsMenu() override;

private:
    std::vector<platform::Subscription> m_subscriptions;
};

}
