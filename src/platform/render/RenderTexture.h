/*
 * Carries a texture as an SDL handle or shared software pixels; copies refer to the same texture,
 * and equality ignores the size.
 */
#pragma once
#include "platform/render/SoftwareTexture.h"

#include <memory>

struct SDL_Texture;

namespace platform {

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
