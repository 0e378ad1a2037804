#pragma once
#include "lobby/options/FormPostPopUp.h"

namespace pelorax {

class HelpSupport;

// Sends the ticket form's fields to the support host's ticket address as it is made.
class SubmitTicketPopUp : public FormPostPopUp {
public:
    explicit SubmitTicketPopUp(const std::shared_ptr<HelpSupport>& form);

    // The post's variables, in order, from the form's current texts.
    static platform::HttpClient::Fields fields(const HelpSupport& form);
};

}
