#pragma once
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/events/Subscription.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

// What the support ticket and the player report forms share: the e-mail field, the
// category drop-down (entry 0 a placeholder that cannot be chosen), the one error line and
// the close button, all inside one container clip of the layout. A send that passes the
// form's checks puts the form's progress pop-up on top of the stage.
class SupportForm : public platform::MovieClip {
public:
    // The placeholder category; it, or an empty text, counts as no choice.
    static constexpr std::string_view kNoCategory = "Please select:";
    static constexpr std::string_view kBadEmail = "Please enter a valid e-mail address";
    static constexpr std::string_view kNoCategoryChosen = "Please select a category for your ticket";

    ~SupportForm() override;

    // Letters, digits and . _ % + - before the at sign; letters, digits, . and - after
    // it up to a last dot; then two to four letters. Nothing before or after.
    static bool isEmailAddress(std::string_view text);
    static bool isCategoryChosen(std::string_view category);

    // Takes the form off its parent.
    void close();

    // A field of the container (for the pop-up that reads the form, and for tests).
    std::shared_ptr<platform::TextField> field(std::string_view name) const;
    std::string text(std::string_view name) const;
    bool isListOpen() const { return m_listOpen; }
    double listStartPos() const { return m_listStartPos; }
    double listEndPos() const { return m_listEndPos; }

    // The submit or report button: the checks in order; the first failing one shows its
    // text in the error line and nothing is sent; otherwise the pop-up goes on the stage.
    void onSend();

protected:
    SupportForm(std::string_view symbol, std::string_view container, std::vector<std::string> entryNames,
        double listStartPos, double listEndPos, std::string_view sendButton);

    // The text of the first failing check, or nothing.
    virtual std::optional<std::string> firstProblem() const = 0;
    // The progress pop-up, which sends the post as it is made.
    virtual std::shared_ptr<platform::DisplayObject> makePopUp() = 0;

    // Puts a new form on top of the stage (when a stage is up) and hands it back.
    static void putOnStage(const std::shared_ptr<platform::DisplayObject>& form);

    std::shared_ptr<platform::DisplayObjectContainer> m_container;

private:
    void openList();
    void closeList(std::optional<std::size_t> choice);
    void slideList(double from, double to, bool opening);
    void onSlideEnd(bool opened);
    // While the error line shows, an edit that mends the problem it names takes the line
    // away; whatever still fails shows at the next send.
    void recheck();

    std::vector<std::shared_ptr<platform::TextField>> m_entries;
    std::shared_ptr<platform::TextField> m_category;
    std::shared_ptr<platform::DisplayObject> m_dropDown;
    std::shared_ptr<platform::DisplayObject> m_dropDownClickedState;
    std::shared_ptr<platform::DisplayObject> m_dropDownList;
    std::shared_ptr<platform::DisplayObject> m_errorMsg;
    std::shared_ptr<platform::TextField> m_errorTxt;
    double m_listStartPos;
    double m_listEndPos;
    bool m_listOpen { false };
    std::shared_ptr<platform::Tween> m_slide;
    platform::Subscription m_slideEnd;
    std::vector<platform::Subscription> m_buttons;
};

}
