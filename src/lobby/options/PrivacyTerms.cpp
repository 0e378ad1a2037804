/*
 * Connects the two document buttons to LinkOpener.
 */
#include "lobby/options/PrivacyTerms.h"

#include "core/Constants.h"
#include "core/ui/LinkOpener.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

PrivacyTerms::PrivacyTerms()
    : MovieClip("PrivacyTerms")
{
    stop();
    // Takes a function rather than its result, so the address is asked for at each click; a
    // missing button is skipped.
    auto wire = [this](const char* button, std::string (*link)()) {
        if (auto b = getChildByName(button))
            m_subscriptions.push_back(b->addEventListener(platform::MouseEvent::CLICK,
                [link](platform::Event&) { LinkOpener::open(link()); }));
    };
    wire("privacy", &Constants::privacyPolicyLink);
    wire("terms", &Constants::termsOfServiceLink);
}

}
