#pragma once
#include <array>
#include <cstdint>
#include <variant>
#include <vector>

namespace platform {

// A 4x5 colour matrix over R, G, B, A (offsets in 0..255 units), row-major:
// R' = m[0]*R + m[1]*G + m[2]*B + m[3]*A + m[4], and so on for G', B', A'.
struct ColorMatrixFilter {
    std::array<double, 20> matrix { 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0 };

    static ColorMatrixFilter identity() { return {}; }
    // Adjustments in the editor's ranges: brightness -100..100, contrast -100..100,
    // saturation -100..100, hue -180..180 degrees. Applied in that order.
    static ColorMatrixFilter adjust(double brightness, double contrast, double saturation, double hue);
    ColorMatrixFilter then(const ColorMatrixFilter& next) const;
    // Applies the matrix to one straight-alpha pixel.
    void apply(std::uint8_t rgba[4]) const;
};

struct GlowFilter {
    std::uint32_t color { 0xFF0000 };
    double alpha { 1 };
    double blurX { 6 }, blurY { 6 };
    double strength { 2 };
    int quality { 1 };
    bool inner { false };
    bool knockout { false };
};

struct BlurFilter {
    double blurX { 4 }, blurY { 4 };
    int quality { 1 };
};

using Filter = std::variant<ColorMatrixFilter, GlowFilter, BlurFilter>;
using FilterList = std::vector<Filter>;

}
