#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A modal in-window dialog as a plain model: a title, a text, optional detail lines and
// a row of buttons. Native alerts, the Facebook login, share and request dialogs and the
// store's purchase confirmation are all dialogs; the renderer draws current() over the
// stage and feeds its button presses back through press(). Dialogs open in order and are
// answered in that order: the oldest open dialog is the one shown, the others wait.
class Dialog : public std::enable_shared_from_this<Dialog> {
public:
    enum class Kind { Alert, FacebookLogin, FacebookShare, FacebookRequest, Purchase };
    using PressHandler = std::function<void(Dialog& dialog, std::size_t index)>;
    using Detail = std::pair<std::string, std::string>;

    // Opens a dialog; a press calls onPress with the dialog and the button's index. The
    // handler decides whether the dialog closes (an alert always does, a login dialog's
    // "Open" does not).
    static std::shared_ptr<Dialog> open(Kind kind, std::string title, std::string text, std::vector<std::string> buttons, PressHandler onPress);

    // Every open dialog, oldest first.
    static std::vector<std::shared_ptr<Dialog>> openDialogs();
    // The dialog that is shown and takes input, or nothing.
    static std::shared_ptr<Dialog> current();
    // Changes whenever a dialog opens, closes or changes what it shows.
    static std::uint64_t generation();
    // Closes every dialog without calling their handlers (tests, shutdown).
    static void closeAll();

    Kind kind() const { return m_kind; }
    const std::string& title() const { return m_title; }
    const std::string& text() const { return m_text; }
    const std::vector<std::string>& buttons() const { return m_buttons; }
    // Lines shown between the text and the buttons: a label and its value (a code, an
    // address, a price).
    const std::vector<Detail>& details() const { return m_details; }
    bool isOpen() const { return m_open; }

    // The button at index (ignored when out of range or closed).
    void press(std::size_t index);
    // The button with that label; false when there is none.
    bool press(std::string_view label);
    // Closes without calling the handler.
    void close();
    void setText(std::string text);
    void setDetails(std::vector<Detail> details);

    Dialog(Kind kind, std::string title, std::string text, std::vector<std::string> buttons, PressHandler onPress);

private:
    Kind m_kind;
    std::string m_title;
    std::string m_text;
    std::vector<std::string> m_buttons;
    std::vector<Detail> m_details;
    PressHandler m_onPress;
    bool m_open { true };
};

}
