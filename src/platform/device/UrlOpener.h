#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Opens a document in the browser or a mail link in the mail application, through the
// desktop's opener (xdg-open), started without a shell with the link as its one argument.
// Only http, https and mailto links are opened.
class UrlOpener {
public:
    // False (and a warning) when the link is refused or the opener cannot start.
    static bool navigateToURL(std::string_view url);
    // http(s)://host... or mailto:..., with no spaces or control characters.
    static bool allowed(std::string_view url);
    // "mailto:" + address + "?subject=" + subject + "&body=" + body, each part
    // percent-encoded, so no text can add fields or end the link early.
    static std::string mailtoLink(std::string_view address, std::string_view subject, std::string_view body);

    // Runs the opener: argv[0] is the program. Tests put a recorder here.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    static void setLauncher(Launcher launcher);
};

}
