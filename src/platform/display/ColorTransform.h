#pragma once
#include <cstdint>

namespace platform {

// Per-channel multipliers and offsets (offsets in 0..255 units), applied to a pixel as
// channel * multiplier + offset. Concatenated down the display tree.
struct ColorTransform {
    double redMultiplier { 1 }, greenMultiplier { 1 }, blueMultiplier { 1 }, alphaMultiplier { 1 };
    double redOffset { 0 }, greenOffset { 0 }, blueOffset { 0 }, alphaOffset { 0 };

    // Replaces the colour by a solid one (multipliers 0, offsets from the colour).
    void setColor(std::uint32_t rgb)
    {
        redMultiplier = greenMultiplier = blueMultiplier = 0;
        redOffset = (rgb >> 16) & 0xFF;
        greenOffset = (rgb >> 8) & 0xFF;
        blueOffset = rgb & 0xFF;
    }
    // this applied after inner.
    ColorTransform concat(const ColorTransform& inner) const
    {
        ColorTransform r;
        r.redMultiplier = redMultiplier * inner.redMultiplier;
        r.greenMultiplier = greenMultiplier * inner.greenMultiplier;
        r.blueMultiplier = blueMultiplier * inner.blueMultiplier;
        r.alphaMultiplier = alphaMultiplier * inner.alphaMultiplier;
        r.redOffset = redMultiplier * inner.redOffset + redOffset;
        r.greenOffset = greenMultiplier * inner.greenOffset + greenOffset;
        r.blueOffset = blueMultiplier * inner.blueOffset + blueOffset;
        r.alphaOffset = alphaMultiplier * inner.alphaOffset + alphaOffset;
        return r;
    }
    bool isIdentity() const
    {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1
            && redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
};

}
