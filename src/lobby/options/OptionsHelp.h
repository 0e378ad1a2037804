#pragma once
#include "platform/display/MovieClip.h"

#include <string>
#include <vector>

namespace pelorax {

// The options' help page: a link that writes a mail to player support, naming the
// player's id in its subject, beside it `ticketBtn`, which opens the support ticket form,
// and the legal documents (PrivacyTerms).
class OptionsHelp : public platform::MovieClip {
public:
    OptionsHelp();

    // "mailto:" + the support address + the subject naming the player + the greeting.
    static std::string supportMailLink(const std::string& playerId);

private:
    void onEmail();

    std::vector<platform::Subscription> m_subscriptions;
};

}
