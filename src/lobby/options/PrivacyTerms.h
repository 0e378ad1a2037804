#pragma once
#include "platform/display/MovieClip.h"

#include <vector>

namespace pelorax {

// The two legal documents, each opened in the browser: the privacy policy and the terms
// of service. The options' help page offers it.
class PrivacyTerms : public platform::MovieClip {
public:
    PrivacyTerms();

private:
    std::vector<platform::Subscription> m_subscriptions;
};

}
