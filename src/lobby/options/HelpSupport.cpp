/*
 * Fills in the support ticket form for SupportForm, which runs the drop-down, the error line and
 * the send button. On a send SupportForm calls firstProblem, which passes the four current texts
 * to the static check; once that finds nothing, makePopUp supplies the pop-up that posts them.
 */
#include "lobby/options/HelpSupport.h"

#include "lobby/options/SubmitTicketPopUp.h"

namespace pelorax {

HelpSupport::HelpSupport()
    : SupportForm("HelpSupport", "supportContainer",
          { "selectTxt", "purchasesTxt", "customerServicesTxt", "connectionProblemsTxt", "feedbackTxt", "otherTxt" },
          listStartPos, listEndPos, "submit")
{
    if (auto question = field("question"))
        question->setText("");
}

std::shared_ptr<HelpSupport> HelpSupport::open()
{
    auto form = std::make_shared<HelpSupport>();
    putOnStage(form);
    return form;
}

std::optional<std::string> HelpSupport::check(std::string_view email, std::string_view category, std::string_view subject,
    std::string_view question)
{
    if (!isEmailAddress(email))
        return std::string(kBadEmail);
    if (!isCategoryChosen(category))
        return std::string(kNoCategoryChosen);
    if (subject.empty())
        return std::string(kNoSubject);
    if (question.empty())
        return std::string(kNoDescription);
    return std::nullopt;
}

std::optional<std::string> HelpSupport::firstProblem() const
{
    return check(text("email"), text("category"), text("subject"), text("question"));
}

std::shared_ptr<platform::DisplayObject> HelpSupport::makePopUp()
{
    // shared_from_this needs a form already owned by a shared_ptr, which open ensures through
    // make_shared.
    return std::make_shared<SubmitTicketPopUp>(std::static_pointer_cast<HelpSupport>(shared_from_this()));
}

}
