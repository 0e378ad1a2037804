#pragma once
#include "platform/render/PixelImage.h"
#include "platform/render/RecordingBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareBackend.h"

#include <SDL2/SDL_rect.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Draws frames into memory with the software rasterizer and keeps the last one: a new
// frame is drawn only where it differs from the last. A window without a graphics card
// shows these pixels, sending only the rectangles that changed.
class PartialCanvas {
public:
    PartialCanvas(int width, int height);
    ~PartialCanvas();
    PartialCanvas(const PartialCanvas&) = delete;
    PartialCanvas& operator=(const PartialCanvas&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    Renderer& renderer() { return *m_renderer; }

    // Draw a frame with renderer() between these. endFrame returns the rectangles of
    // pixels that changed (disjoint; none when the frame is the last one's).
    void beginFrame();
    const std::vector<SDL_Rect>& endFrame();
    // Every frame drawn whole (a full redraw, for comparison).
    void setWholeFrames(bool whole) { m_whole = whole; }

    // The last frame: rows of width() pixels, 0xAARRGGBB.
    const std::uint32_t* pixels() const { return m_pixels.data(); }
    PixelImage image() const;

private:
    int m_width;
    int m_height;
    bool m_whole { false };
    std::vector<std::uint32_t> m_pixels;
    std::unique_ptr<SoftwareBackend> m_software;
    std::unique_ptr<RecordingBackend> m_recording;
    std::unique_ptr<Renderer> m_renderer;
};

}
