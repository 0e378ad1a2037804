/*
 * Keeps one SDL surface in memory and draws into it through a backend that writes straight to its
 * pixels and a renderer on top of that backend. Methods that read or overwrite the pixels flush
 * the renderer first, so pending drawing lands in the order it was asked for. The free functions
 * at the end build a canvas for one picture, draw, end the frame and return a copy of the pixels.
 */
#include "platform/render/SoftwareCanvas.h"

#include "platform/log/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace platform {

SoftwareCanvas::SoftwareCanvas(int width, int height)
    : m_width(std::max(1, width))
    , m_height(std::max(1, height))
{
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!m_surface) {
        Log::error(std::string("render: no surface for the canvas: ") + SDL_GetError());
        return;
    }
    // SDL gives the pitch in bytes while the backend counts pixels, hence the division by 4 bytes
    // per ARGB8888 pixel.
    m_backend = std::make_unique<SoftwareBackend>(static_cast<std::uint32_t*>(m_surface->pixels), m_width, m_height, m_surface->pitch / 4);
    m_renderer = std::make_unique<Renderer>(*m_backend);
    clear(0xFF000000);
}

SoftwareCanvas::~SoftwareCanvas()
{
    // Torn down from the top: the renderer refers to the backend, which writes into the surface's
    // memory.
    m_renderer.reset();
    m_backend.reset();
    if (m_surface)
        SDL_FreeSurface(m_surface);
}

void SoftwareCanvas::clear(std::uint32_t argb)
{
    if (!m_renderer)
        return;
    m_renderer->flush();
    m_backend->clear(argb);
}

PixelImage SoftwareCanvas::pixels()
{
    PixelImage img;
    if (!m_renderer)
        return img;
    m_renderer->flush();
    img.width = m_width;
    img.height = m_height;
    img.argb.resize(std::size_t(m_width) * std::size_t(m_height));
    SDL_LockSurface(m_surface);
    // Copied row by row because the surface may pad its rows, while the image is packed at exactly
    // m_width words per row.
    for (int y = 0; y < m_height; ++y)
        std::memcpy(&img.argb[std::size_t(y) * std::size_t(m_width)], static_cast<const std::uint8_t*>(m_surface->pixels) + std::size_t(y) * std::size_t(m_surface->pitch),
            std::size_t(m_width) * 4);
    SDL_UnlockSurface(m_surface);
    return img;
}

bool SoftwareCanvas::savePng(const std::string& path)
{
    if (!m_renderer)
        return false;
    m_renderer->flush();
    if (IMG_SavePNG(m_surface, path.c_str()) != 0) {
        Log::error("render: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

PixelImage renderToPixels(const DisplayObject& object, int width, int height, const Matrix& view, std::uint32_t background)
{
    SoftwareCanvas canvas(width, height);
    if (!canvas.valid())
        return {};
    canvas.clear(background);
    canvas.renderer().draw(object, view);
    canvas.renderer().endFrame();
    return canvas.pixels();
}

PixelImage renderStageToPixels(const Stage& stage, int width, int height, std::uint32_t background)
{
    SoftwareCanvas canvas(width, height);
    if (!canvas.valid())
        return {};
    canvas.renderer().drawStage(stage, Letterbox::fit(width, height, stage.stageWidth(), stage.stageHeight()), background);
    canvas.renderer().endFrame();
    return canvas.pixels();
}

}
