/*
 * Turns a WxH@DPI text into a Screen and holds the shared main one. parse() only splits the text
 * at its separators; wholeNumber() checks each part and names the faulty one in its error.
 */
#include "platform/device/Screen.h"

#include <charconv>

namespace platform {

namespace {

int wholeNumber(std::string_view part, const char* what, std::string_view text, int most)
{
    int value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first character it cannot use, so "640px" parses as 640 but fails
    // the end check.
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 1 || value > most)
        throw Screen::ParseError("--screen " + std::string(text) + ": the " + what + " must be a whole number from 1 to " + std::to_string(most) + " (expected WxH@DPI, e.g. 1136x640@326)");
    return value;
}

}

Screen& Screen::mainScreen()
{
    static Screen screen;
    return screen;
}

Screen Screen::parse(std::string_view text)
{
    auto x = text.find('x');
    auto at = text.find('@');
    if (x == std::string_view::npos || at == std::string_view::npos || at < x)
        throw ParseError("--screen " + std::string(text) + ": expected WxH@DPI, e.g. 1136x640@326");
    Screen screen;
    // For "1136x640@326", x is 4 and at is 8, so the height is the 3 characters from 5.
    screen.set(wholeNumber(text.substr(0, x), "width", text, 16384),
        wholeNumber(text.substr(x + 1, at - x - 1), "height", text, 16384),
        wholeNumber(text.substr(at + 1), "dots per inch", text, 2000));
    return screen;
}

void Screen::set(int resolutionX, int resolutionY, double dpi)
{
    m_resolutionX = resolutionX;
    m_resolutionY = resolutionY;
    m_dpi = dpi;
    // Resets any narrower bounds, so setVisibleBounds() must come after set().
    m_visibleBounds = Rectangle { 0, 0, static_cast<double>(resolutionX), static_cast<double>(resolutionY) };
}

}
