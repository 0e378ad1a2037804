/*
 * Ties two buttons to two link functions and opens the result in the platform's URL opener.
 */
#include "lobby/PrivacyTerms.h"

#include "core/Constants.h"
#include "platform/device/UrlOpener.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

PrivacyTerms::PrivacyTerms()
    : MovieClip("PrivacyTerms")
{
    stop();
    // The handler keeps the function pointer and calls it at each click, so the link is not fixed
    // at construction. A missing button is skipped.
    auto wire = [this](const char* button, std::string (*link)()) {
        if (auto b = getChildByName(button))
            m_subscriptions.push_back(b->addEventListener(platform::MouseEvent::CLICK,
                [link](platform::Event&) { platform::UrlOpener::navigateToURL(link()); }));
    };
    wire("privacy", &Constants::privacyPolicyLink);
    wire("terms", &Constants::termsOfServiceLink);
}

}
