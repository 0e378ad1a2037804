#pragma once
#include "platform/display/MovieClip.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pelorax {

// The options' help page: a link that writes a mail to player support, naming the
// player's id in its subject, and the legal documents (PrivacyTerms).
class OptionsHelp : public platform::MovieClip {
public:
    // The support ticket form, when a screen provides one: it is put on the stage above
    // the options. Without it the page offers the mail alone (`ticketBtn` stays hidden).
    static std::function<std::shared_ptr<platform::DisplayObject>()>& ticketForm();

    OptionsHelp();

    // "mailto:" + the support address + the subject naming the player + the greeting.
    static std::string supportMailLink(const std::string& playerId);

private:
    void onEmail();
    void onTicket();

    std::vector<platform::Subscription> m_subscriptions;
};

}
