/*
 * Drives an SDL_Renderer that it does not own and keeps a stack of layers on top of it. beginLayer
 * redirects drawing into a pooled target texture, and endLayer reads the pixels back and restores
 * the previous target and size, so the two must be called in pairs, innermost first. Textures for
 * layers and for pixel uploads are kept between uses and destroyed with the object, which
 * therefore has to go before the renderer does.
 */
#include "platform/render/SdlBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace platform {

namespace {
// Sizes go up in steps of 64, so that slightly different layers can share a pooled texture: 65 and
// 100 both give 128, while 64 stays 64.
int roundUp(int v) { return (v + 63) / 64 * 64; }
}

SdlBackend::SdlBackend(SDL_Renderer* renderer)
    : m_sdl(renderer)
{
    SDL_GetRendererOutputSize(m_sdl, &m_width, &m_height);
}

SdlBackend::~SdlBackend()
{
    for (auto& t : m_targets)
        SDL_DestroyTexture(t.texture);
    for (auto& t : m_uploads)
        SDL_DestroyTexture(t.texture);
}

void SdlBackend::targetSize(int& width, int& height)
{
    // Outside a layer the output is asked again, since a window can be resized between calls.
    // Inside one the size is the one requested, not the rounded size of the texture.
    if (m_layers.empty())
        SDL_GetRendererOutputSize(m_sdl, &m_width, &m_height);
    width = m_width;
    height = m_height;
}

void SdlBackend::clear(std::uint32_t argb)
{
    // Blending is off so that the alpha replaces what is there instead of being mixed with it.
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_sdl, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24);
    SDL_RenderClear(m_sdl);
}

void SdlBackend::fillRect(const SDL_FRect& rect, SDL_Color c)
{
    SDL_SetRenderDrawBlendMode(m_sdl, c.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_sdl, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(m_sdl, &rect);
}

void SdlBackend::setClip(const SDL_Rect* rect) { SDL_RenderSetClipRect(m_sdl, rect); }

void SdlBackend::drawTriangles(const RenderTexture* texture, const SDL_Vertex* v, int count, const int* idx, int indexCount)
{
    // Untextured triangles blend by the renderer's draw mode.
    if (!texture)
        SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_sdl, texture ? texture->sdl : nullptr, v, count, idx, indexCount);
}

bool SdlBackend::beginLayer(int width, int height)
{
    Pooled target;
    // The first target that is large enough will do, even one much larger; only its top left part
    // is used.
    auto it = std::find_if(m_targets.begin(), m_targets.end(), [&](const Pooled& p) { return p.width >= width && p.height >= height; });
    if (it != m_targets.end()) {
        target = *it;
        // Taken out of the pool while in use, so that a nested layer cannot draw into the same
        // texture.
        m_targets.erase(it);
    } else {
        target.width = roundUp(width);
        target.height = roundUp(height);
        target.texture = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, target.width, target.height);
        if (!target.texture)
            return false;
        SDL_SetTextureBlendMode(target.texture, SDL_BLENDMODE_BLEND);
    }
    // The target and size to go back to are recorded before either is changed.
    Layer layer { target, SDL_GetRenderTarget(m_sdl), width, height, m_width, m_height };
    m_layers.push_back(layer);
    SDL_SetRenderTarget(m_sdl, target.texture);
    m_width = width;
    m_height = height;
    SDL_RenderSetClipRect(m_sdl, nullptr);
    // A reused texture still holds its last layer, so it is wiped to transparent black.
    clear(0);
    return true;
}

void SdlBackend::endLayer(LayerPixels& out)
{
    if (m_layers.empty())
        return;
    Layer layer = m_layers.back();
    m_layers.pop_back();
    out = LayerPixels(layer.width, layer.height);
    SDL_Rect read { 0, 0, layer.width, layer.height };
    // Reading takes from the current target, so it has to happen before the previous one is set
    // again.
    SDL_RenderReadPixels(m_sdl, &read, SDL_PIXELFORMAT_ARGB8888, out.argb.data(), layer.width * 4);
    SDL_SetRenderTarget(m_sdl, layer.previous);
    m_targets.push_back(layer.target);
    m_width = layer.savedWidth;
    m_height = layer.savedHeight;
}

void SdlBackend::drawPixels(const LayerPixels& p, int x, int y)
{
    Pooled* upload = nullptr;
    for (auto& u : m_uploads)
        if (u.width >= p.width && u.height >= p.height)
            upload = &u;
    if (!upload) {
        Pooled u { nullptr, roundUp(p.width), roundUp(p.height) };
        // Streaming access suits a texture whose content is replaced at each use.
        u.texture = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, u.width, u.height);
        if (!u.texture)
            return;
        SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
        m_uploads.push_back(u);
        upload = &m_uploads.back();
    }
    // Only this corner is uploaded and copied; older pixels left in the rest of the texture are
    // not shown.
    SDL_Rect area { 0, 0, p.width, p.height };
    SDL_UpdateTexture(upload->texture, &area, p.argb.data(), p.width * 4);
    SDL_Rect dst { x, y, p.width, p.height };
    SDL_RenderCopy(m_sdl, upload->texture, &area, &dst);
}

RenderTexture SdlBackend::createTexture(int width, int height, const std::uint32_t* argb)
{
    RenderTexture t;
    t.sdl = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t.sdl)
        return {};
    SDL_UpdateTexture(t.sdl, nullptr, argb, width * 4);
    SDL_SetTextureBlendMode(t.sdl, SDL_BLENDMODE_BLEND);
    t.width = width;
    t.height = height;
    return t;
}

void SdlBackend::destroyTexture(RenderTexture& texture)
{
    if (texture.sdl)
        SDL_DestroyTexture(texture.sdl);
    texture = {};
}

void SdlBackend::setSmooth(const RenderTexture& texture, bool smooth)
{
    if (texture.sdl)
        SDL_SetTextureScaleMode(texture.sdl, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void SdlBackend::finish() { SDL_RenderFlush(m_sdl); }

}
