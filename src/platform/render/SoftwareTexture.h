#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// Pixels kept by the software backend: premultiplied 0xAARRGGBB words.
struct SoftwareTexture {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint32_t> premultiplied;
    bool smooth { true };
    bool opaque { false }; // every texel has alpha 255
    // Unique to these pixels: a texture made anew never takes an old one's number.
    std::uint64_t serial { 0 };
};

}
