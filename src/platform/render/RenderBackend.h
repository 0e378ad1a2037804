#pragma once
#include "platform/render/LayerPixels.h"
#include "platform/render/RenderTexture.h"

#include <SDL2/SDL_render.h>

#include <cstdint>

namespace platform {

// Where the renderer's triangles go. Colours in vertices are straight alpha; drawing
// blends over what is there (and, into a layer, leaves premultiplied pixels behind).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The size of the present target (the output or the layer being drawn).
    virtual void targetSize(int& width, int& height) = 0;
    // Fills the whole present target, ignoring the clip.
    virtual void clear(std::uint32_t argb) = 0;
    virtual void fillRect(const SDL_FRect& rect, SDL_Color color) = 0;
    // nullptr: no clip.
    virtual void setClip(const SDL_Rect* rect) = 0;
    virtual void drawTriangles(const RenderTexture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount) = 0;

    // Layers: begin draws into a new transparent target of w x h; end reads it back
    // (premultiplied) and returns to the previous target.
    virtual bool beginLayer(int width, int height) = 0;
    virtual void endLayer(LayerPixels& out) = 0;
    // Blends straight-alpha pixels over the present target at (x, y), inside the clip.
    virtual void drawPixels(const LayerPixels& pixels, int x, int y) = 0;

    // A texture from straight-alpha 0xAARRGGBB pixels, rows packed.
    virtual RenderTexture createTexture(int width, int height, const std::uint32_t* argb) = 0;
    virtual void destroyTexture(RenderTexture& texture) = 0;
    virtual void setSmooth(const RenderTexture& texture, bool smooth) = 0;
    // Makes sure everything sent has reached the target.
    virtual void finish() { }
    // Whether each drawing should come on its own (one call per text, picture or drawing's
    // batch) rather than merged with the drawings around it.
    virtual bool separateDraws() const { return false; }
};

}
