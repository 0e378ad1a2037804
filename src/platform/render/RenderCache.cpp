/*
 * Keeps tessellated drawings and the textures of texts, pictures and gradients from frame to
 * frame, building them only when no fitting entry exists. Each lookup stamps its entry with the
 * current frame number; endFrame drops entries whose stamp is too old or whose source object is
 * gone, then advances the number. Pictures and gradients with a colour shift get textures of their
 * own, keyed by that shift. The cache owns its textures and may destroy them in endFrame, so
 * callers need to ask again each frame.
 */
#include "platform/render/RenderCache.h"

#include "platform/text/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// Counted in calls of endFrame, not in time.
constexpr std::uint64_t kKeepFrames = 90;
// Gradient ramps are dear to make and few: a subtree kept as a bitmap may go a long while
// without drawing its gradients, and need them again the moment it changes.
constexpr std::uint64_t kKeepRampFrames = 1800;

// True when an offset is set or the channels are scaled unequally. A null transform, or equal
// multipliers such as 0.5, 0.5, 0.5 without offsets, gives false, and the pixels are then stored
// untinted.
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
    // The rounding lets nearly equal tints share a texture: offsets 10.001 and 10.004 both give
    // 10.00.
    std::snprintf(buf, sizeof buf, "%.4f,%.4f,%.4f,%.2f,%.2f,%.2f", ct->redMultiplier, ct->greenMultiplier, ct->blueMultiplier,
        ct->redOffset, ct->greenOffset, ct->blueOffset);
    return buf;
}

std::uint32_t tinted(std::uint32_t argb, const ColorTransform* ct)
{
    if (!shiftsColours(ct))
        return argb;
    // Without the clamp a channel would spill into its neighbour: 200 * 1.5 is 300 and has to
    // become 255.
    auto ch = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
    std::uint32_t r = ch(((argb >> 16) & 0xFF) * ct->redMultiplier + ct->redOffset);
    std::uint32_t g = ch(((argb >> 8) & 0xFF) * ct->greenMultiplier + ct->greenOffset);
    std::uint32_t b = ch((argb & 0xFF) * ct->blueMultiplier + ct->blueOffset);
    return (argb & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

}

RenderCache::RenderCache(RenderBackend& backend)
    : m_backend(backend)
{
}

// Textures are handed back here, so the backend has to outlive the cache.
RenderCache::~RenderCache()
{
    for (auto& [k, t] : m_texts)
        m_backend.destroyTexture(t.texture);
    for (auto& [k, p] : m_pictures)
        m_backend.destroyTexture(p.texture);
    for (auto& [k, r] : m_ramps)
        m_backend.destroyTexture(r.texture);
}

// The reference holds until endFrame erases the entry; rehashing does not move it. An owner not
// held by a shared_ptr has an empty weak_ptr and is tessellated on each call.
RenderCache::Drawing& RenderCache::mesh(const DisplayObject& owner, const Graphics& graphics, double scale)
{
    // Detail steps by half octaves of scale; outlines stay within a fifth of a pixel.
    int detail = std::clamp(int(std::lround(std::log2(std::max(scale, 1e-3)) * 2)), -12, 12);
    auto& entry = m_meshes[&owner];
    auto alive = entry.owner.lock();
    // The map is keyed by address, which a new object may reuse once the old one is freed; the
    // weak_ptr tells them apart.
    if (!alive || alive.get() != &owner || entry.graphics != &graphics || entry.version != graphics.version() || entry.detail != detail) {
        entry.owner = owner.weak_from_this();
        entry.graphics = &graphics;
        entry.version = graphics.version();
        entry.detail = detail;
        // The tolerance is in the drawing's units: scale 2 gives detail 2 and 0.2 / 2 = 0.1 unit,
        // which is 0.2 of an output pixel.
        entry.drawing.mesh = Tessellator::tessellate(graphics, 0.2 / std::exp2(detail / 2.0));
        // The placed vertices came from the old triangles and would be stale.
        entry.drawing.placed = {};
    }
    entry.lastUsed = m_frame;
    return entry.drawing;
}

const RenderCache::Text* RenderCache::text(const std::string& utf8, int size, bool bold)
{
    auto key = std::make_tuple(utf8, size, bold);
    auto it = m_texts.find(key);
    if (it != m_texts.end()) {
        it->second.lastUsed = m_frame;
        // A text that failed to render is kept without a texture, so it gives null here and is not
        // tried again while its entry lives.
        return it->second.texture ? &it->second : nullptr;
    }
    Text t;
    t.lastUsed = m_frame;
    if (auto* font = Font::handle(size, bold)) {
        if (SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color { 255, 255, 255, 255 })) {
            if (SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0)) {
                std::vector<std::uint32_t> px(std::size_t(s->w) * std::size_t(s->h));
                SDL_LockSurface(s);
                // Copied row by row, since a surface's pitch may exceed w * 4 while createTexture
                // takes packed rows.
                for (int y = 0; y < s->h; ++y)
                    std::memcpy(&px[std::size_t(y) * std::size_t(s->w)], static_cast<const std::uint8_t*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch),
                        std::size_t(s->w) * 4);
                SDL_UnlockSurface(s);
                t.texture = m_backend.createTexture(s->w, s->h, px.data());
                m_backend.setSmooth(t.texture, true);
                SDL_FreeSurface(s);
            }
            SDL_FreeSurface(rendered);
        }
    }
    auto& stored = m_texts.emplace(key, t).first->second;
    return stored.texture ? &stored : nullptr;
}

RenderTexture RenderCache::upload(const BitmapData& data, const ColorTransform* tint)
{
    std::vector<std::uint32_t> px(std::size_t(data.width) * std::size_t(data.height));
    for (std::size_t i = 0; i < px.size(); ++i) {
        const std::uint8_t* s = &data.pixels[i * 4];
        // The source bytes run R, G, B, A: 10 20 30 FF in hex becomes 0xFF102030.
        px[i] = tinted((std::uint32_t(s[3]) << 24) | (std::uint32_t(s[0]) << 16) | (std::uint32_t(s[1]) << 8) | s[2], tint);
    }
    return m_backend.createTexture(data.width, data.height, px.data());
}

RenderTexture RenderCache::picture(const BitmapDataPtr& data, const ColorTransform* tint)
{
    // upload reads width x height x 4 bytes unchecked, so short data is turned away here.
    if (!data || data->empty() || data->pixels.size() < std::size_t(data->width) * std::size_t(data->height) * 4)
        return {};
    auto& entry = m_pictures[{ data.get(), tintKey(tint) }];
    // True for a fresh entry, whose weak_ptr is empty, and for a new picture at a freed one's
    // address.
    if (entry.data.lock() != data) {
        m_backend.destroyTexture(entry.texture);
        entry.data = data;
        entry.texture = upload(*data, tint);
    }
    entry.lastUsed = m_frame;
    return entry.texture;
}

RenderTexture RenderCache::gradient(const GradientFill& g, const ColorTransform* tint)
{
    // The key leaves out box and rotation, because the ramp is sampled with fixed ones. A missing
    // alpha counts as 1 and a missing ratio as -1.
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
    if (g.radial) {
        // The disc is the same in all eight octants of its square (the distance from the
        // centre is), so one octant is worked out and mirrored.
        for (int j = 0; j < 128; ++j)
            for (int i = j; i < 128; ++i) {
                // For i = 5, j = 2 the colour at (133, 130) also goes to (122, 130), (133, 125)
                // and (122, 125), and to those four with x and y swapped.
                std::uint32_t c = tinted(sample.colorAt({ 128 + i + 0.5, 128 + j + 0.5 }), tint);
                for (int x : { 128 + i, 127 - i })
                    for (int y : { 128 + j, 127 - j }) {
                        px[std::size_t(y) * w + std::size_t(x)] = c;
                        px[std::size_t(x) * w + std::size_t(y)] = c;
                    }
            }
    } else {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[std::size_t(y) * w + x] = tinted(sample.colorAt({ x + 0.5, y + 0.5 }), tint);
    }
    ramp.texture = m_backend.createTexture(w, h, px.data());
    // 256 steps are finer than the eye; sampling them nearest keeps big fills cheap.
    m_backend.setSmooth(ramp.texture, false);
    return ramp.texture;
}

void RenderCache::endFrame()
{
    // The counter is unsigned, so the subtraction is guarded. At frame 200 the limit is 110: an
    // entry last used at 109 goes, one used at 110 stays.
    std::uint64_t limit = m_frame > kKeepFrames ? m_frame - kKeepFrames : 0;
    // Drops the entries of a cache that went unused (or whose source is gone) with their textures.
    auto sweep = [&](auto& entries, std::uint64_t keepFrom, auto gone) {
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->second.lastUsed < keepFrom || gone(it->second)) {
                m_backend.destroyTexture(it->second.texture);
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    };
    // Meshes hold no texture to destroy, so they do not go through sweep.
    for (auto it = m_meshes.begin(); it != m_meshes.end();)
        it = it->second.lastUsed < limit || it->second.owner.expired() ? m_meshes.erase(it) : std::next(it);
    sweep(m_texts, limit, [](const Text&) { return false; });
    sweep(m_pictures, limit, [](const PictureEntry& p) { return p.data.expired(); });
    sweep(m_ramps, m_frame > kKeepRampFrames ? m_frame - kKeepRampFrames : 0, [](const Ramp&) { return false; });
    ++m_frame;
}

}
