#pragma once
#include "lobby/options/SupportForm.h"

namespace pelorax {

// The support ticket form: e-mail, category, subject and a description of the problem.
class HelpSupport : public SupportForm {
public:
    static constexpr double listStartPos = 6;
    static constexpr double listEndPos = 141;
    static constexpr std::string_view kNoSubject = "Please enter a subject";
    static constexpr std::string_view kNoDescription = "Please enter a description of your problem";

    HelpSupport();

    // Makes a ticket form and puts it on top of the stage.
    static std::shared_ptr<HelpSupport> open();

    // The text of the first failing check, in the form's order, or nothing.
    static std::optional<std::string> check(std::string_view email, std::string_view category, std::string_view subject,
        std::string_view question);

protected:
    std::optional<std::string> firstProblem() const override;
    std::shared_ptr<platform::DisplayObject> makePopUp() override;
};

}
