/*
 * Turns the ticket form's texts into post variables and hands them to FormPostPopUp with the
 * address and the progress texts.
 */
#include "lobby/options/SubmitTicketPopUp.h"

#include "core/Constants.h"
#include "lobby/options/HelpSupport.h"

namespace pelorax {

SubmitTicketPopUp::SubmitTicketPopUp(const std::shared_ptr<HelpSupport>& form)
    : FormPostPopUp(form, Constants::facebookTicketLink(), fields(*form),
          { "Submitting ticket...", "Success", "Ticket succesfully submitted", "Error",
              "Ticket submission failed, please try again" })
{
}

platform::HttpClient::Fields SubmitTicketPopUp::fields(const HelpSupport& form)
{
    return {
        { "data[Ticket][department]", form.text("category") },
        { "data[Ticket][subject]", form.text("subject") },
        { "data[Ticket][from]", form.text("email") },
        { "data[Ticket][message]", form.text("question") },
        { "data[Ticket][playerId]", localPlayerId() },
        { "data[Ticket][game_id]", std::to_string(Constants::adminGameId) },
    };
}

}
