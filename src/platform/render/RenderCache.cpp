#include "platform/render/RenderCache.h"

#include "platform/text/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

constexpr std::uint64_t kKeepFrames = 90;

bool shiftsColours(const ColorTransform* ct)
{
    return ct && (ct->redOffset != 0 || ct->greenOffset != 0 || ct->blueOffset != 0 || ct->redMultiplier != ct->greenMultiplier
               || ct->greenMultiplier != ct->blueMultiplier);
}

// The colour part of a transform as a cache key (alpha is applied by the vertices).
std::string tintKey(const ColorTransform* ct)
{
    if (!shiftsColours(ct))
        return {};
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.4f,%.4f,%.4f,%.2f,%.2f,%.2f", ct->redMultiplier, ct->greenMultiplier, ct->blueMultiplier,
        ct->redOffset, ct->greenOffset, ct->blueOffset);
    return buf;
}

std::uint32_t tinted(std::uint32_t argb, const ColorTransform* ct)
{
    if (!shiftsColours(ct))
        return argb;
    auto ch = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
    std::uint32_t r = ch(((argb >> 16) & 0xFF) * ct->redMultiplier + ct->redOffset);
    std::uint32_t g = ch(((argb >> 8) & 0xFF) * ct->greenMultiplier + ct->greenOffset);
    std::uint32_t b = ch((argb & 0xFF) * ct->blueMultiplier + ct->blueOffset);
    return (argb & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

}

RenderCache::RenderCache(SDL_Renderer* renderer)
    : m_renderer(renderer)
{
}

RenderCache::~RenderCache()
{
    for (auto& [k, t] : m_texts)
        if (t.texture)
            SDL_DestroyTexture(t.texture);
    for (auto& [k, p] : m_pictures)
        if (p.texture)
            SDL_DestroyTexture(p.texture);
    for (auto& [k, r] : m_ramps)
        if (r.texture)
            SDL_DestroyTexture(r.texture);
}

const GraphicsMesh& RenderCache::mesh(const DisplayObject& owner, const Graphics& graphics)
{
    auto& entry = m_meshes[&owner];
    auto alive = entry.owner.lock();
    if (!alive || alive.get() != &owner || entry.graphics != &graphics || entry.version != graphics.version()) {
        entry.owner = owner.weak_from_this();
        entry.graphics = &graphics;
        entry.version = graphics.version();
        entry.mesh = Tessellator::tessellate(graphics);
    }
    entry.lastUsed = m_frame;
    return entry.mesh;
}

const RenderCache::Text* RenderCache::text(const std::string& utf8, int size, bool bold)
{
    auto key = std::make_tuple(utf8, size, bold);
    auto it = m_texts.find(key);
    if (it != m_texts.end()) {
        it->second.lastUsed = m_frame;
        return it->second.texture ? &it->second : nullptr;
    }
    Text t;
    t.lastUsed = m_frame;
    if (auto* font = Font::handle(size, bold)) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color { 255, 255, 255, 255 })) {
            t.texture = SDL_CreateTextureFromSurface(m_renderer, s);
            t.width = s->w;
            t.height = s->h;
            if (t.texture)
                SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(s);
        }
    }
    auto& stored = m_texts.emplace(key, t).first->second;
    return stored.texture ? &stored : nullptr;
}

SDL_Texture* RenderCache::upload(const BitmapData& data, const ColorTransform* tint)
{
    SDL_Texture* tex = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, data.width, data.height);
    if (!tex)
        return nullptr;
    std::vector<std::uint32_t> px(std::size_t(data.width) * std::size_t(data.height));
    for (std::size_t i = 0; i < px.size(); ++i) {
        const std::uint8_t* s = &data.pixels[i * 4];
        px[i] = tinted((std::uint32_t(s[3]) << 24) | (std::uint32_t(s[0]) << 16) | (std::uint32_t(s[1]) << 8) | s[2], tint);
    }
    SDL_UpdateTexture(tex, nullptr, px.data(), data.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

RenderCache::Picture RenderCache::picture(const BitmapDataPtr& data, const ColorTransform* tint)
{
    if (!data || data->empty() || data->pixels.size() < std::size_t(data->width) * std::size_t(data->height) * 4)
        return {};
    auto& entry = m_pictures[{ data.get(), tintKey(tint) }];
    if (entry.data.lock() != data) {
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
        entry.data = data;
        entry.texture = upload(*data, tint);
    }
    entry.lastUsed = m_frame;
    return { entry.texture, data->width, data->height };
}

SDL_Texture* RenderCache::gradient(const GradientFill& g, const ColorTransform* tint)
{
    std::string key = g.radial ? "r" : "l";
    char buf[64];
    for (std::size_t i = 0; i < g.colors.size(); ++i) {
        std::snprintf(buf, sizeof buf, "|%06x,%.3f,%.1f", g.colors[i] & 0xFFFFFF, i < g.alphas.size() ? g.alphas[i] : 1.0,
            i < g.ratios.size() ? g.ratios[i] : -1.0);
        key += buf;
    }
    key += tintKey(tint);
    auto& ramp = m_ramps[key];
    ramp.lastUsed = m_frame;
    if (ramp.texture)
        return ramp.texture;
    int w = 256, h = g.radial ? 256 : 4;
    GradientFill sample = g;
    sample.box = { 0, 0, double(w), double(h) };
    sample.rotation = 0;
    std::vector<std::uint32_t> px(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[std::size_t(y) * w + x] = tinted(sample.colorAt({ x + 0.5, y + 0.5 }), tint);
    ramp.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (ramp.texture) {
        SDL_UpdateTexture(ramp.texture, nullptr, px.data(), w * 4);
        SDL_SetTextureBlendMode(ramp.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(ramp.texture, SDL_ScaleModeLinear);
    }
    return ramp.texture;
}

void RenderCache::endFrame()
{
    std::uint64_t limit = m_frame > kKeepFrames ? m_frame - kKeepFrames : 0;
    for (auto it = m_meshes.begin(); it != m_meshes.end();)
        it = it->second.lastUsed < limit || it->second.owner.expired() ? m_meshes.erase(it) : std::next(it);
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (it->second.lastUsed < limit) {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        if (it->second.lastUsed < limit || it->second.data.expired()) {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = m_pictures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_ramps.begin(); it != m_ramps.end();) {
        if (it->second.lastUsed < limit) {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = m_ramps.erase(it);
        } else {
            ++it;
        }
    }
    ++m_frame;
}

}
