/*
 * Fills an RGBA surface and encodes it as PNG in memory.
 */
#include "support/TestPicture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <vector>

namespace test {

std::string solidPng(int width, int height, std::uint32_t rgb)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255));
    // Four bytes a pixel plus 4096 to spare: 10 by 10 gives 4496.
    std::vector<char> buffer(std::size_t(width) * std::size_t(height) * 4 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    IMG_SavePNG_RW(s, rw, 0);
    // The write position is the file's length, so it is read before closing.
    auto size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return std::string(buffer.data(), static_cast<std::size_t>(size));
}

}
