/*
 * Applies masks, colour transforms and filters in place to a layer's ARGB words. unpremultiply()
 * has to come first; it also zeroes every transparent pixel, which the colour matrix shortcut
 * relies on. applyFilter picks its branch by the filter held in the variant; blur and glow share
 * blurPlane, which runs box passes along x and y over planes of floats. The layer never grows, so
 * a blur or glow that reaches past its edge is cut off there.
 */
#include "platform/render/LayerPixels.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

std::uint8_t clamp8(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// One box-blur pass over `channels` planes of w x h, radius r, along x or y.
void boxPass(std::vector<float>& plane, int w, int h, int r, bool horizontal)
{
    if (r <= 0)
        return;
    int len = horizontal ? w : h, lines = horizontal ? h : w;
    int stride = horizontal ? 1 : w, lineStride = horizontal ? w : 1;
    // The pass overwrites the plane as it goes, while the sliding sum still has to subtract
    // original values, so each line is copied first.
    std::vector<float> line(static_cast<std::size_t>(len));
    float inv = 1.0f / float(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        float* base = plane.data() + std::size_t(l) * lineStride;
        for (int i = 0; i < len; ++i)
            line[std::size_t(i)] = base[std::size_t(i) * stride];
        float sum = 0;
        for (int i = -r; i <= r; ++i)
            sum += (i >= 0 && i < len) ? line[std::size_t(i)] : 0.0f;
        for (int i = 0; i < len; ++i) {
            base[std::size_t(i) * stride] = sum * inv;
            int add = i + r + 1, drop = i - r;
            if (add < len)
                sum += line[std::size_t(add)];
            if (drop >= 0)
                sum -= line[std::size_t(drop)];
        }
    }
}

void blurPlane(std::vector<float>& plane, int w, int h, double blurX, double blurY, int quality)
{
    // A blur of 6 pixels gives radius 3, a window of 7; below 1 pixel the radius is 0 and that
    // direction is skipped.
    int rx = int(std::lround(std::max(0.0, blurX) / 2)), ry = int(std::lround(std::max(0.0, blurY) / 2));
    quality = std::clamp(quality, 1, 3);
    for (int q = 0; q < quality; ++q) {
        boxPass(plane, w, h, rx, true);
        boxPass(plane, w, h, ry, false);
    }
}

}

void LayerPixels::unpremultiply()
{
    for (auto& p : argb) {
        std::uint32_t a = p >> 24;
        if (a == 0) {
            p = 0;
            continue;
        }
        if (a == 255)
            continue;
        // Rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap holds
        // back a colour larger than its alpha. Alpha 0 never reaches the division.
        auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
}

void LayerPixels::applyMask(const std::vector<std::uint32_t>& mask)
{
    std::size_t n = std::min(mask.size(), argb.size());
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t a = argb[i] >> 24, m = mask[i] >> 24;
        // Two alphas of 128 give 16511 / 255 = 64. The colours stay as they are, because straight
        // alpha keeps them independent of coverage.
        std::uint32_t out = (a * m + 127) / 255;
        argb[i] = out ? (out << 24) | (argb[i] & 0xFFFFFF) : 0;
    }
    for (std::size_t i = n; i < argb.size(); ++i)
        argb[i] = 0;
}

void LayerPixels::applyColorTransform(const ColorTransform& ct)
{
    if (ct.isIdentity())
        return;
    for (auto& p : argb) {
        double a = p >> 24;
        if (a == 0 && ct.alphaOffset <= 0)
            continue;
        std::uint8_t r = clamp8(((p >> 16) & 0xFF) * ct.redMultiplier + ct.redOffset);
        std::uint8_t g = clamp8(((p >> 8) & 0xFF) * ct.greenMultiplier + ct.greenOffset);
        std::uint8_t b = clamp8((p & 0xFF) * ct.blueMultiplier + ct.blueOffset);
        std::uint8_t na = clamp8(a * ct.alphaMultiplier + ct.alphaOffset);
        p = na ? (std::uint32_t(na) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b : 0;
    }
}

bool LayerPixels::blank() const
{
    return std::all_of(argb.begin(), argb.end(), [](std::uint32_t p) { return (p >> 24) == 0; });
}

void LayerPixels::applyFilter(const Filter& filter, double scale)
{
    std::size_t n = argb.size();
    if (auto* cm = std::get_if<ColorMatrixFilter>(&filter)) {
        for (auto& p : argb) {
            std::uint8_t px[4] = { std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p), std::uint8_t(p >> 24) };
            // For an all-zero pixel the last matrix entry, the constant added to alpha, alone
            // decides whether it becomes visible.
            if (px[3] == 0 && cm->matrix[19] <= 0)
                continue;
            cm->apply(px);
            p = px[3] ? (std::uint32_t(px[3]) << 24) | (std::uint32_t(px[0]) << 16) | (std::uint32_t(px[1]) << 8) | px[2] : 0;
        }
        return;
    }
    if (auto* blur = std::get_if<BlurFilter>(&filter)) {
        if (blur->blurX * scale < 2 && blur->blurY * scale < 2)
            return;
        std::vector<float> planes[4];
        for (auto& pl : planes)
            pl.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            float a = float(argb[i] >> 24) / 255.0f;
            planes[0][i] = a;
            // Colours are weighted by alpha so that transparent neighbours add no black. Red 255
            // beside a clear pixel averages to alpha 0.5 and red 127.5, and dividing below brings
            // back 255.
            planes[1][i] = float((argb[i] >> 16) & 0xFF) * a;
            planes[2][i] = float((argb[i] >> 8) & 0xFF) * a;
            planes[3][i] = float(argb[i] & 0xFF) * a;
        }
        for (auto& pl : planes)
            blurPlane(pl, width, height, blur->blurX * scale, blur->blurY * scale, blur->quality);
        for (std::size_t i = 0; i < n; ++i) {
            float a = planes[0][i];
            if (a <= 1.0f / 512) {
                argb[i] = 0;
                continue;
            }
            argb[i] = (std::uint32_t(clamp8(a * 255)) << 24) | (std::uint32_t(clamp8(planes[1][i] / a)) << 16)
                | (std::uint32_t(clamp8(planes[2][i] / a)) << 8) | clamp8(planes[3][i] / a);
        }
        return;
    }
    auto& glow = std::get<GlowFilter>(filter);
    std::vector<float> spread(n);
    for (std::size_t i = 0; i < n; ++i) {
        float a = float(argb[i] >> 24) / 255.0f;
        // An inner glow grows from where the object is not, so it blurs the inverted alpha.
        spread[i] = glow.inner ? 1.0f - a : a;
    }
    blurPlane(spread, width, height, glow.blurX * scale, glow.blurY * scale, glow.quality);
    double gr = (glow.color >> 16) & 0xFF, gg = (glow.color >> 8) & 0xFF, gb = glow.color & 0xFF;
    for (std::size_t i = 0; i < n; ++i) {
        double sa = double(argb[i] >> 24) / 255.0;
        // Strength is applied before the cap and alpha after it: spread 0.25 at strength 4 reaches
        // 1, then alpha 0.5 halves it.
        double ga = std::clamp(double(spread[i]) * glow.strength, 0.0, 1.0) * std::clamp(glow.alpha, 0.0, 1.0);
        double sr = (argb[i] >> 16) & 0xFF, sg = (argb[i] >> 8) & 0xFF, sb = argb[i] & 0xFF;
        double oa, orr, og, ob;
        if (glow.inner) {
            // The glow lies over the object, inside its shape.
            ga *= sa;
            if (glow.knockout) {
                oa = ga;
                orr = gr, og = gg, ob = gb;
            } else {
                oa = sa;
                double k = sa > 0 ? ga / sa : 0;
                orr = gr * k + sr * (1 - k);
                og = gg * k + sg * (1 - k);
                ob = gb * k + sb * (1 - k);
            }
        } else if (glow.knockout) {
            // Knockout leaves only the glow around the object: where the object is opaque the
            // result is clear.
            oa = ga * (1 - sa);
            orr = gr, og = gg, ob = gb;
        } else {
            // The object over its glow.
            oa = sa + ga * (1 - sa);
            if (oa <= 0) {
                argb[i] = 0;
                continue;
            }
            // With sa and ga both 0.5, oa is 0.75 and the object weighs two thirds, the glow one
            // third.
            orr = (sr * sa + gr * ga * (1 - sa)) / oa;
            og = (sg * sa + gg * ga * (1 - sa)) / oa;
            ob = (sb * sa + gb * ga * (1 - sa)) / oa;
        }
        std::uint8_t a8 = clamp8(oa * 255);
        argb[i] = a8 ? (std::uint32_t(a8) << 24) | (std::uint32_t(clamp8(orr)) << 16) | (std::uint32_t(clamp8(og)) << 8) | clamp8(ob) : 0;
    }
}

}
