#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Decoded pixels: width x height, 4 bytes a pixel in R, G, B, A order, straight alpha.
struct BitmapData {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint8_t> pixels;

    BitmapData() = default;
    BitmapData(int w, int h)
        : width(w)
        , height(h)
        , pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0)
    {
    }
    bool empty() const { return width <= 0 || height <= 0; }
};

using BitmapDataPtr = std::shared_ptr<const BitmapData>;

}
