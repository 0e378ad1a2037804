#pragma once
#include <string>
#include <utility>

namespace pelorax {

// Opens a web document or a mail link for the screens, and tells the player when the
// desktop cannot open it, with the address to use by hand, so that a tap on a link never
// ends in nothing.
class LinkOpener {
public:
    static void open(const std::string& url);
    // The alert's title and text for a link that did not open: a web link names its
    // address, a mail link the mail address it writes to.
    static std::pair<std::string, std::string> failureMessage(const std::string& url);
};

}
