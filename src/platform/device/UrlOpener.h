#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Opens a document in the browser or a mail link in the mail application, through the
// desktop's opener (xdg-open), started without a shell with the link as its one argument.
// Only http, https and mailto links are opened. Whether the link opened comes back to the
// caller: at once when the link is refused or no opener is installed, from the loop once
// the opener has ended when it could not open the link.
class UrlOpener {
public:
    // Called once when the link did not open.
    using OnFailure = std::function<void()>;
    // False (and a warning) when the link is refused or the opener cannot start; then
    // onFailure has run already. True when the opener started; onFailure runs later if
    // it reports failure.
    static bool navigateToURL(std::string_view url, OnFailure onFailure = {});
    // http(s)://host... or mailto:..., with no spaces or control characters.
    static bool allowed(std::string_view url);
    // "mailto:" + address + "?subject=" + subject + "&body=" + body, each part
    // percent-encoded, so no text can add fields or end the link early.
    static std::string mailtoLink(std::string_view address, std::string_view subject, std::string_view body);

    // Runs the opener, argv[0] being the program: returns whether it started, and calls
    // `done` once (at once or later, from the loop) with whether it opened the link.
    // Tests put a recorder here.
    using Done = std::function<void(bool opened)>;
    using Launcher = std::function<bool(const std::vector<std::string>& argv, Done done)>;
    static void setLauncher(Launcher launcher);
};

}
