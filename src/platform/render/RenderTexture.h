#pragma once
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Texture;

namespace platform {

// Pixels kept by the software backend: premultiplied 0xAARRGGBB words.
struct SoftwareTexture {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint32_t> premultiplied;
    bool smooth { true };
    bool opaque { false }; // every texel has alpha 255
};

// A texture of whichever backend made it.
struct RenderTexture {
    SDL_Texture* sdl { nullptr };
    std::shared_ptr<SoftwareTexture> software;
    int width { 0 };
    int height { 0 };

    explicit operator bool() const { return sdl || software; }
    bool operator==(const RenderTexture& o) const { return sdl == o.sdl && software == o.software; }
};

}
