#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// Pixels read back from a render: width x height words of 0xAARRGGBB, rows top first.
struct PixelImage {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint32_t> argb;

    std::uint32_t at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0;
        return argb[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    std::uint32_t rgb(int x, int y) const { return at(x, y) & 0xFFFFFF; }
    int red(int x, int y) const { return int((at(x, y) >> 16) & 0xFF); }
    int green(int x, int y) const { return int((at(x, y) >> 8) & 0xFF); }
    int blue(int x, int y) const { return int(at(x, y) & 0xFF); }
    int alpha(int x, int y) const { return int(at(x, y) >> 24); }
};

}
