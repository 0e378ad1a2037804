#pragma once
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareBackend.h"

#include <memory>
#include <string>

struct SDL_Surface;

namespace platform {

// A renderer that draws into memory: the software backend on an SDL surface. Needs no
// window and no display; headless runs, snapshots, tests and benchmarks draw here.
class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool valid() const { return m_renderer != nullptr; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    Renderer& renderer() { return *m_renderer; }
    SDL_Surface* surface() const { return m_surface; }

    // Clears to a colour (0xAARRGGBB).
    void clear(std::uint32_t argb);
    PixelImage pixels();
    // Writes the surface as a PNG; false (logged) when it cannot.
    bool savePng(const std::string& path);

private:
    int m_width;
    int m_height;
    SDL_Surface* m_surface { nullptr };
    std::unique_ptr<SoftwareBackend> m_backend;
    std::unique_ptr<Renderer> m_renderer;
};

// Draws an object and its subtree into a fresh canvas of w x h pixels cleared to
// `background` (0xAARRGGBB), with `view` mapping stage space to pixels, and returns the
// pixels. For tests and tools.
PixelImage renderToPixels(const DisplayObject& object, int width, int height, const Matrix& view = {},
    std::uint32_t background = 0xFF000000);
// Draws a stage letterboxed into w x h pixels, as a window of that size shows it.
PixelImage renderStageToPixels(const Stage& stage, int width, int height, std::uint32_t background = 0x0B5D3B);

}
