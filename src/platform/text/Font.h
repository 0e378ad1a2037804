#pragma once
#include <string>
#include <string_view>

struct _TTF_Font;

namespace platform {

// The real fonts (DejaVu Sans and its bold face) opened through SDL2_ttf, shared by text
// layout and the renderer, so that what is measured is what is drawn. Works without a
// window. When the font files are missing, measures with an approximation and logs once.
class Font {
public:
    struct Metrics {
        int ascent { 0 };
        int descent { 0 };
        int lineSkip { 0 };
    };
    static Metrics metrics(int size, bool bold);
    // The advance width of a UTF-8 text on one line, in pixels.
    static int measure(std::string_view utf8, int size, bool bold);
    // The SDL2_ttf font for drawing, or nullptr when fonts are unavailable.
    static _TTF_Font* handle(int size, bool bold);
    static std::string path(bool bold);
};

}
