#pragma once
#include "platform/display/Geometry.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// The facts of the screen the application runs on: its resolution in pixels, the part
// of it the application may use (visible bounds) and its dots per inch. The window sets
// them; without a window they come from --screen WxH@DPI, else a 1136 x 640 screen at 160
// dots per inch.
class Screen {
public:
    class ParseError : public std::invalid_argument {
    public:
        using std::invalid_argument::invalid_argument;
    };

    static Screen& mainScreen();

    // "WxH@DPI", e.g. "1136x640@326": whole pixels from 1 to 16384, dots per inch from 1
    // to 2000. The visible bounds are the whole screen. Throws ParseError saying what is
    // wrong.
    static Screen parse(std::string_view text);

    int resolutionX() const { return m_resolutionX; }
    int resolutionY() const { return m_resolutionY; }
    Rectangle visibleBounds() const { return m_visibleBounds; }
    double dpi() const { return m_dpi; }

    void set(int resolutionX, int resolutionY, double dpi);
    void setVisibleBounds(Rectangle bounds) { m_visibleBounds = bounds; }

private:
    int m_resolutionX { 1136 };
    int m_resolutionY { 640 };
    Rectangle m_visibleBounds { 0, 0, 1136, 640 };
    double m_dpi { 160 };
};

}
