#pragma once
#include "platform/display/ColorTransform.h"
#include "platform/display/Filters.h"

#include <cstdint>
#include <vector>

namespace platform {

// The pixels of a subtree drawn on its own (a layer), as 0xAARRGGBB words, and the
// effects that need a whole layer: masks by coverage, colour matrices, blur and glow.
// A layer comes back from the renderer premultiplied; every effect here works on
// straight alpha, so unpremultiply first.
struct LayerPixels {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint32_t> argb;

    LayerPixels() = default;
    LayerPixels(int w, int h)
        : width(w)
        , height(h)
        , argb(std::size_t(w) * std::size_t(h), 0)
    {
    }

    void unpremultiply();
    // Multiplies every pixel's alpha by the mask's alpha at the same place (same size).
    void applyMask(const std::vector<std::uint32_t>& maskPremultiplied);
    // `scale` converts the filter's distances (stage units) to pixels.
    void applyFilter(const Filter& filter, double scale);
    void applyColorTransform(const ColorTransform& ct);
    // Whether every pixel is fully transparent.
    bool blank() const;
};

}
