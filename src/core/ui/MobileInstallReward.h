#pragma once
#include "platform/display/MovieClip.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace pelorax {

// The install reward: the chips the reply grants, in long form ("$2.5 MILLION CHIPS"),
// and an OK button that closes it through the document class.
class MobileInstallReward : public platform::MovieClip {
public:
    explicit MobileInstallReward(const nlohmann::json& reply);

private:
    std::vector<platform::Subscription> m_subscriptions;
};

}
