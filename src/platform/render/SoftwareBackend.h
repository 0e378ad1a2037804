#pragma once
#include "platform/render/RenderBackend.h"

#include <vector>

namespace platform {

// Draws into memory with a scanline rasterizer of its own: triangles with per-vertex
// colours and textures (nearest or bilinear), blended premultiplied, as SDL's blend mode
// does. Pixel centres are sampled; spans are half open, so triangles sharing an edge
// neither overlap nor leave a gap. Draws into a 0xAARRGGBB buffer (a surface's pixels).
class SoftwareBackend : public RenderBackend {
public:
    SoftwareBackend(std::uint32_t* pixels, int width, int height, int pitchPixels);

    void targetSize(int& width, int& height) override;
    void clear(std::uint32_t argb) override;
    void fillRect(const SDL_FRect& rect, SDL_Color color) override;
    void setClip(const SDL_Rect* rect) override;
    void drawTriangles(const RenderTexture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount) override;
    bool beginLayer(int width, int height) override;
    void endLayer(LayerPixels& out) override;
    void drawPixels(const LayerPixels& pixels, int x, int y) override;
    RenderTexture createTexture(int width, int height, const std::uint32_t* argb) override;
    void destroyTexture(RenderTexture& texture) override;
    void setSmooth(const RenderTexture& texture, bool smooth) override;

    // Keeps every drawing on the output inside `rect` as well as inside the clip, without
    // changing a pixel it draws there (a part of a frame drawn again matches the whole
    // frame drawn). nullptr: no limit.
    void setLimit(const SDL_Rect* rect);

private:
    struct Target {
        std::uint32_t* pixels { nullptr };
        int width { 0 };
        int height { 0 };
        int pitch { 0 };
        std::vector<std::uint32_t> own;
        SDL_Rect clip { 0, 0, 0, 0 };
        SDL_Rect limit { 0, 0, 0, 0 };
        // The clip and the limit together: where pixels are written.
        SDL_Rect area() const;
    };
    Target& top() { return m_targets.back(); }
    void triangle(const SoftwareTexture* texture, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);

    std::vector<Target> m_targets;
};

}
