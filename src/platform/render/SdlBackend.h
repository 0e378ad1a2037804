/*
 * Declares the backend that draws through an SDL renderer, with its open layers held as a stack
 * and its spare textures in two pools.
 */
#pragma once
#include "platform/render/RenderBackend.h"

#include <vector>

namespace platform {

// Sends triangles to an SDL renderer (a window's, usually on the graphics card) with
// SDL_RenderGeometry; layers are render-target textures read back with
// SDL_RenderReadPixels.
class SdlBackend : public RenderBackend {
public:
    explicit SdlBackend(SDL_Renderer* renderer);
    ~SdlBackend() override;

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
    void finish() override;

private:
    // The size is that of the texture itself, which can exceed what a user of it asked for.
    struct Pooled {
        SDL_Texture* texture { nullptr };
        int width { 0 };
        int height { 0 };
    };
    // What endLayer needs to undo beginLayer: the target and size that were current before, beside
    // the layer's own requested size.
    struct Layer {
        Pooled target;
        SDL_Texture* previous { nullptr };
        int width { 0 };
        int height { 0 };
        int savedWidth { 0 };
        int savedHeight { 0 };
    };

    // Borrowed; it has to outlive this object, whose destructor still frees textures.
    SDL_Renderer* m_sdl;
    // Targets not in use; one that a layer holds is in m_layers instead.
    std::vector<Pooled> m_targets;
    std::vector<Pooled> m_uploads;
    std::vector<Layer> m_layers;
    // Size of the target now drawn to, the layer's while one is open.
    int m_width { 0 };
    int m_height { 0 };
};

}
