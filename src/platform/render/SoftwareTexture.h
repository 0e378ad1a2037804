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
    // Each row as runs of clear, opaque and partly covered texels, so that a copy texel for
    // pixel skips the first, copies the second and blends only the last.
    enum class Cover : std::uint8_t { Clear, Opaque, Partial };
    struct Run {
        std::int32_t start, end;
        Cover cover;
    };
    std::vector<Run> runs;
    std::vector<std::uint32_t> rowRuns; // the first run of each row, and one past the last
};

}
