/*
 * Chains a renderer, a recording backend and a software backend over one pixel buffer; a frame
 * runs from beginFrame() through drawing to endFrame(), which yields the changed rectangles.
 */
#include "platform/render/PartialCanvas.h"

#include <algorithm>

namespace platform {

PartialCanvas::PartialCanvas(int width, int height)
    : m_width(std::max(1, width))
    , m_height(std::max(1, height))
    , m_pixels(std::size_t(m_width) * std::size_t(m_height), 0xFF000000u)
{
    m_software = std::make_unique<SoftwareBackend>(m_pixels.data(), m_width, m_height, m_width);
    m_recording = std::make_unique<RecordingBackend>(*m_software);
    m_renderer = std::make_unique<Renderer>(*m_recording);
}

PartialCanvas::~PartialCanvas()
{
    // Each object goes before the one it was built on.
    m_renderer.reset();
    m_recording.reset();
    m_software.reset();
}

void PartialCanvas::beginFrame() { m_recording->beginFrame(); }

const std::vector<SDL_Rect>& PartialCanvas::endFrame()
{
    // Drawing the renderer still holds must reach the recorder before the frame closes.
    m_renderer->flush();
    return m_recording->endFrame(m_whole);
}

PixelImage PartialCanvas::image() const
{
    PixelImage img;
    img.width = m_width;
    img.height = m_height;
    img.argb = m_pixels;
    return img;
}

}
