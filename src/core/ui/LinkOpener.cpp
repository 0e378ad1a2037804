/*
 * Hands a link to the platform along with a callback that shows an alert built from the same link.
 * The link's scheme decides whether the alert gives a decoded mail address or the link as it
 * stands.
 */
#include "core/ui/LinkOpener.h"

#include "platform/device/NativeAlert.h"
#include "platform/device/UrlOpener.h"

#include <cctype>
#include <string_view>

namespace pelorax {

namespace {

constexpr std::string_view kMailto = "mailto:";

// The mail address of a mail link: the part before its fields, with the percent-encoding
// undone.
std::string mailAddress(std::string_view link)
{
    // The link must be at least as long as the prefix, which failureMessage ensures by asking
    // isMailLink first.
    link.remove_prefix(kMailto.size());
    link = link.substr(0, link.find('?'));
    std::string out;
    for (std::size_t i = 0; i < link.size(); ++i) {
        // Both digits must lie inside the link: "%40" becomes "@", while a "%" without two hex
        // digits after it is kept as it is.
        if (link[i] == '%' && i + 2 < link.size() && std::isxdigit(static_cast<unsigned char>(link[i + 1]))
            && std::isxdigit(static_cast<unsigned char>(link[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(link.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += link[i];
        }
    }
    return out;
}

bool isMailLink(std::string_view url)
{
    if (url.size() < kMailto.size())
        return false;
    // Upper case matches too, as in "MAILTO:". The cast is needed because tolower is undefined for
    // negative characters.
    for (std::size_t i = 0; i < kMailto.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kMailto[i])
            return false;
    return true;
}

}

std::pair<std::string, std::string> LinkOpener::failureMessage(const std::string& url)
{
    if (isMailLink(url))
        return { "Mail", "Your mail program could not be opened. You can write to us at:\n" + mailAddress(url) };
    return { "Link", "The link could not be opened. You can open it in your browser at:\n" + url };
}

void LinkOpener::open(const std::string& url)
{
    // The callback keeps its own copy of the link, so it does not depend on the caller's string.
    platform::UrlOpener::navigateToURL(url, [url] {
        auto [title, text] = failureMessage(url);
        platform::NativeAlert::show(title, text);
    });
}

}
