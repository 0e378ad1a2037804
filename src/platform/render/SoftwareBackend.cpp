/*
 * Rasterizes triangles, rectangles and pixel blocks on the CPU into a stack of targets: the
 * caller's buffer at the bottom, layers above it, drawing going to the top one. Blending takes
 * target pixels as premultiplied, which makes it one scaling and one addition. drawTriangles
 * checks indices and hands each triangle to a scan converter, which passes row spans to fill,
 * sampling or copying loops; the copying ones use the opacity runs that createTexture records. The
 * clip decides where spans begin and the limit only which pixels are written, so an image drawn
 * piece by piece under different limits comes out the same.
 */
#include "platform/render/SoftwareBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// Rounded division by 255 without a divide, for products of two bytes: 200 * 128 = 25600 becomes
// 25728, then (25728 + 100) >> 8 = 100, where the exact quotient is 100.39.
inline std::uint32_t div255(std::uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

// Every byte of a pixel times k / 255, two bytes per multiply.
inline std::uint32_t scalePacked(std::uint32_t c, std::uint32_t k)
{
    // Two bytes sit in 16-bit lanes. The largest product plus rounding, 255 * 255 + 128 = 65153,
    // still fits its lane, so nothing carries into the neighbour. This is div255 done on both
    // lanes at once.
    std::uint32_t rb = (c & 0x00FF00FFu) * k + 0x00800080u;
    std::uint32_t ag = ((c >> 8) & 0x00FF00FFu) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    // Alpha and green were shifted down for the multiply; their results already lie in the upper
    // byte of each lane, so they are masked in place rather than shifted back.
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// A premultiplied pixel over another.
inline std::uint32_t over(std::uint32_t dst, std::uint32_t src) { return src + scalePacked(dst, 255 - (src >> 24)); }

// The components must already be multiplied by sa; otherwise the addition could carry from one
// channel into the next.
inline std::uint32_t over(std::uint32_t dst, std::uint32_t sr, std::uint32_t sg, std::uint32_t sb, std::uint32_t sa)
{
    return over(dst, (sa << 24) | (sr << 16) | (sg << 8) | sb);
}

inline std::uint32_t premultiply(std::uint32_t argb)
{
    std::uint32_t a = argb >> 24;
    if (a == 255)
        return argb;
    if (a == 0)
        return 0;
    // scalePacked would multiply alpha by itself as well, so the original alpha is put back:
    // 0x80FF0000 becomes 0x80800000.
    return (a << 24) | (scalePacked(argb, a) & 0x00FFFFFFu);
}

// floor and ceil without a call into the maths library.
inline int floorInt(float v)
{
    // The conversion cuts towards zero, which is one too high for negative fractions: -1.5 gives
    // -1, and the comparison takes off 1 to reach -2. The value must fit an int, which callers see
    // to by bounding coordinates first.
    int i = int(v);
    return i - (float(i) > v);
}
inline int ceilInt(float v)
{
    // Here positive fractions come out one too low: 1.2 gives 1, and the comparison adds 1.
    int i = int(v);
    return i + (float(i) < v);
}

// Rounds to the nearest byte; interpolation can stray slightly past either end, hence the
// clamping.
inline std::uint32_t clampByte(float v) { return v <= 0 ? 0u : v >= 255 ? 255u : std::uint32_t(v + 0.5f); }

// One attribute of a triangle as a plane: value = base + dx * x + dy * y.
struct Plane {
    float base, dx, dy;
    float at(float x, float y) const { return base + dx * x + dy * y; }
};

// Solves for the plane through three corner values. The area is twice the signed area and must not
// be zero; its sign cancels, so both windings work. With corners (0,0), (10,0), (0,10) and values
// 0, 255, 0 the area is 100, dx is 255 * 10 / 100 = 25.5 and dy is 0.
Plane plane(float x0, float y0, float x1, float y1, float x2, float y2, float a0, float a1, float a2, float area)
{
    float dx = ((a1 - a0) * (y2 - y0) - (a2 - a0) * (y1 - y0)) / area;
    float dy = ((a2 - a0) * (x1 - x0) - (a1 - a0) * (x2 - x0)) / area;
    return { a0 - dx * x0 - dy * y0, dx, dy };
}

inline std::uint32_t sampleNearest(const SoftwareTexture& t, float u, float v)
{
    // The clamp matters at the far edge: with a width of 4, u = 1 gives 4 and is brought back to
    // texel 3.
    int x = std::clamp(int(u * float(t.width)), 0, t.width - 1);
    int y = std::clamp(int(v * float(t.height)), 0, t.height - 1);
    return t.premultiplied[std::size_t(y) * std::size_t(t.width) + std::size_t(x)];
}

inline std::uint32_t sampleBilinear(const SoftwareTexture& t, float u, float v)
{
    // Texel centres lie at half positions, hence the 0.5. With a width of 4 and u = 0.5, fx is
    // 1.5, so texels 1 and 2 get equal weights of 128.
    float fx = u * float(t.width) - 0.5f, fy = v * float(t.height) - 0.5f;
    int x0 = floorInt(fx), y0 = floorInt(fy);
    std::uint32_t wx = std::uint32_t((fx - float(x0)) * 256), wy = std::uint32_t((fy - float(y0)) * 256);
    // The right and lower neighbours are derived before x0 and y0 are clamped. At fx = -0.5, x0 is
    // -1 and x1 is 0, so both end on texel 0; clamping first would mix in texel 1.
    int x1 = std::clamp(x0 + 1, 0, t.width - 1), y1 = std::clamp(y0 + 1, 0, t.height - 1);
    x0 = std::clamp(x0, 0, t.width - 1);
    y0 = std::clamp(y0, 0, t.height - 1);
    const std::uint32_t* row0 = &t.premultiplied[std::size_t(y0) * std::size_t(t.width)];
    const std::uint32_t* row1 = &t.premultiplied[std::size_t(y1) * std::size_t(t.width)];
    std::uint32_t p00 = row0[x0], p10 = row0[x1], p01 = row1[x0], p11 = row1[x1];
    // Equal texels would blend to the same value, so flat areas skip the arithmetic without any
    // change in the result.
    if (p00 == p10 && p00 == p01 && p00 == p11)
        return p00;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        std::uint32_t a = (p00 >> shift) & 0xFF, b = (p10 >> shift) & 0xFF, c = (p01 >> shift) & 0xFF, d = (p11 >> shift) & 0xFF;
        std::uint32_t top = a * (256 - wx) + b * wx, bottom = c * (256 - wx) + d * wx;
        // The horizontal and vertical weights each add up to 256, so the sum is scaled by 65536
        // and the shift by 16 undoes it. Mixing premultiplied texels keeps colour from bleeding
        // out of transparent ones.
        out |= (((top * (256 - wy) + bottom * wy) >> 16) & 0xFF) << shift;
    }
    return out;
}

// Stores a pixel value n times, four at a time where the processor allows.
inline void fillSpan(std::uint32_t* p, int n, std::uint32_t value)
{
#if defined(__SSE2__)
    __m128i four = _mm_set1_epi32(int(value));
    int i = 0;
    // Two stores per round, unaligned because a span can start at any pixel; a span of 19 takes
    // two rounds and three single writes.
    for (; i + 8 <= n; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 4), four);
    }
    for (; i < n; ++i)
        p[i] = value;
#else
    std::fill_n(p, n, value);
#endif
}

// A span of a textured triangle in one colour: the texel, modulated, over the row.
template<bool Smooth, bool Modulate>
void texturedSpanOf(std::uint32_t* row, int xs, int xe, const SoftwareTexture& tex, float u, float v, float du, float dv, SDL_Color col)
{
    // Smooth and Modulate are template parameters so that the choice is settled at compile time
    // and not tested for each pixel.
    std::uint32_t ca = col.a;
    // The colour premultiplied: a white texel (glyphs) just scales it.
    std::uint32_t tint = (ca << 24) | (std::uint32_t(div255(col.r * ca)) << 16) | (std::uint32_t(div255(col.g * ca)) << 8) | div255(col.b * ca);
    for (int x = xs; x < xe; ++x, u += du, v += dv) {
        std::uint32_t s = Smooth ? sampleBilinear(tex, u, v) : sampleNearest(tex, u, v);
        std::uint32_t sa = s >> 24;
        if (sa == 0)
            continue;
        if (!Modulate) {
            row[x] = sa == 255 ? s : over(row[x], s);
            continue;
        }
        std::uint32_t out;
        // Premultiplied white has all channels equal to its alpha, so one scaling of the tint
        // replaces three multiplications and a scaling.
        if ((s & 0xFF) == sa && ((s >> 8) & 0xFF) == sa && ((s >> 16) & 0xFF) == sa) {
            out = scalePacked(tint, sa);
        } else {
            // Each channel is multiplied by the colour first, then the whole pixel by the colour's
            // alpha, which keeps it premultiplied.
            std::uint32_t sr = div255(((s >> 16) & 0xFF) * col.r), sg = div255(((s >> 8) & 0xFF) * col.g), sb = div255((s & 0xFF) * col.b);
            out = scalePacked((sa << 24) | (sr << 16) | (sg << 8) | sb, ca);
        }
        row[x] = (out >> 24) == 255 ? out : over(row[x], out);
    }
}

// Texels [from, from + n) of a row over n pixels, one for one, by the row's runs.
void copyRuns(std::uint32_t* out, const SoftwareTexture& tex, int row, int from, int n)
{
    // The row has to have runs and from + n must not pass the texture's width; copySpan checks
    // both before calling.
    const std::uint32_t* line = tex.premultiplied.data() + std::size_t(row) * std::size_t(tex.width);
    auto first = tex.runs.begin() + tex.rowRuns[std::size_t(row)], last = tex.runs.begin() + tex.rowRuns[std::size_t(row) + 1];
    // Finds the first run that ends after `from`. With runs 0 to 10 clear and 10 to 30 opaque,
    // from = 12 and n = 10 start at the second, and texels 12 to 21 go to out[0] to out[9]. Clear
    // runs are stepped over, leaving the row as it was.
    auto run = std::upper_bound(first, last, from, [](int x, const SoftwareTexture::Run& r) { return x < r.end; });
    int to = from + n;
    for (; run != last && run->start < to; ++run) {
        int a = std::max(run->start, from), b = std::min(run->end, to);
        if (run->cover == SoftwareTexture::Cover::Opaque) {
            std::memcpy(out + (a - from), line + a, std::size_t(b - a) * sizeof(std::uint32_t));
        } else if (run->cover == SoftwareTexture::Cover::Partial) {
            for (int t = a; t < b; ++t)
                out[t - from] = over(out[t - from], line[t]);
        }
    }
}

// Texels copied without colour: positions in 16.16 fixed point, counted from `skip`
// pixels before xs (where u and v are given).
void copySpan(std::uint32_t* row, int xs, int xe, const SoftwareTexture& tex, float u, float v, float du, float dv, int skip)
{
    // Scaled by 65536, so that a shift by 16 gives the texel and the low 16 bits the position
    // inside it.
    const float w = float(tex.width) * 65536.0f, h = float(tex.height) * 65536.0f;
    std::int64_t fu = std::int64_t(u * w), fv = std::int64_t(v * h), fdu = std::int64_t(du * w), fdv = std::int64_t(dv * h);
    fu += fdu * skip;
    fv += fdv * skip;
    const std::int64_t maxX = tex.width - 1, maxY = tex.height - 1;
    const std::uint32_t* texels = tex.premultiplied.data();
    // Positions move in a straight line, so if the first and last pixel fall inside the texture,
    // those between do too and need no clamping.
    std::int64_t lastU = fu + fdu * (xe - xs - 1), lastV = fv + fdv * (xe - xs - 1);
    bool inside = std::min(fu, lastU) >= 0 && (std::max(fu, lastU) >> 16) <= maxX && std::min(fv, lastV) >= 0 && (std::max(fv, lastV) >> 16) <= maxY;
    if (inside && fdv == 0) {
        const std::uint32_t* line = texels + (fv >> 16) * tex.width;
        // Texel for pixel (a cached layer put back where it was drawn): a plain copy.
        // (Only where it picks the very texels the stepping would.)
        std::int64_t frac = fu & 0xFFFF, steps = xe - xs - 1;
        // Float rounding can leave the step one unit off 65536. That is harmless while the
        // accumulated drift stays within the starting texel: at 65537 the fraction must not reach
        // 65536, at 65535 it must not fall below 0. With a fraction of 0 and a step of 65535, the
        // second pixel would repeat the first texel, so the plain copy is refused.
        bool inStep = fdu == 65536 || (fdu == 65537 && frac + steps < 65536) || (fdu == 65535 && frac - steps >= 0);
        if (inStep && (fu >> 16) + (xe - xs) <= tex.width) {
            if (tex.opaque) {
                std::memcpy(row + xs, line + (fu >> 16), std::size_t(xe - xs) * sizeof(std::uint32_t));
                return;
            }
            // Runs exist just for textures with some transparency; opaque ones were copied above.
            if (!tex.rowRuns.empty()) {
                copyRuns(row + xs, tex, int(fv >> 16), int(fu >> 16), xe - xs);
                return;
            }
        }
        // Scaled along one texture row: texels repeat or are skipped, but without blending when
        // the texture is opaque.
        if (tex.opaque) {
            for (int x = xs; x < xe; ++x, fu += fdu)
                row[x] = line[fu >> 16];
            return;
        }
        for (int x = xs; x < xe; ++x, fu += fdu) {
            std::uint32_t s = line[fu >> 16];
            std::uint32_t sa = s >> 24;
            if (sa == 255)
                row[x] = s;
            else if (sa)
                row[x] = over(row[x], s);
        }
        return;
    }
    // The general case, with a slanted mapping or positions beyond the edge, where clamping
    // repeats the border texels.
    for (int x = xs; x < xe; ++x, fu += fdu, fv += fdv) {
        std::int64_t tx = std::clamp<std::int64_t>(fu >> 16, 0, maxX), ty = std::clamp<std::int64_t>(fv >> 16, 0, maxY);
        std::uint32_t s = texels[ty * tex.width + tx];
        std::uint32_t sa = s >> 24;
        if (sa == 255)
            row[x] = s;
        else if (sa)
            row[x] = over(row[x], s);
    }
}

// Steps a value n times as a span from its start would, so that a span begun later
// carries the very same values.
inline void step(float& value, float by, int n)
{
    // Multiplying by n would round once where the span rounds at each addition, and the results
    // could differ in the last bits.
    for (int i = 0; i < n; ++i)
        value += by;
}

// u and v are given `skip` pixels before xs.
void texturedSpan(std::uint32_t* row, int xs, int xe, const SoftwareTexture& tex, float u, float v, float du, float dv, SDL_Color col, int skip = 0)
{
    bool modulate = !(col.r == 255 && col.g == 255 && col.b == 255 && col.a == 255);
    // Plain copies take `skip` along, because copySpan advances in fixed point, where multiplying
    // is exact. The other paths work in floats and are stepped here first.
    if (!tex.smooth && !modulate)
        return copySpan(row, xs, xe, tex, u, v, du, dv, skip);
    step(u, du, skip);
    step(v, dv, skip);
    if (tex.smooth)
        modulate ? texturedSpanOf<true, true>(row, xs, xe, tex, u, v, du, dv, col) : texturedSpanOf<true, false>(row, xs, xe, tex, u, v, du, dv, col);
    else
        modulate ? texturedSpanOf<false, true>(row, xs, xe, tex, u, v, du, dv, col) : texturedSpanOf<false, false>(row, xs, xe, tex, u, v, du, dv, col);
}

}

// The buffer is borrowed and must outlive the backend. Its pitch counts pixels, not bytes. This
// target stays at the bottom of the stack, as endLayer refuses to remove it.
SoftwareBackend::SoftwareBackend(std::uint32_t* pixels, int width, int height, int pitchPixels)
{
    Target t;
    t.pixels = pixels;
    t.width = width;
    t.height = height;
    t.pitch = pitchPixels;
    t.clip = { 0, 0, width, height };
    t.limit = t.clip;
    m_targets.push_back(std::move(t));
}

// The overlap of clip and limit, the only pixels that drawing may touch. Where they do not meet,
// the size is 0 and not negative.
SDL_Rect SoftwareBackend::Target::area() const
{
    int x0 = std::max(clip.x, limit.x), y0 = std::max(clip.y, limit.y);
    int x1 = std::min(clip.x + clip.w, limit.x + limit.w), y1 = std::min(clip.y + clip.h, limit.y + limit.h);
    return { x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0) };
}

// Applies to the top target alone and leaves its clip as it is; null lifts the limit. A layer
// begun afterwards starts with a limit of its own full size.
void SoftwareBackend::setLimit(const SDL_Rect* rect)
{
    auto& t = top();
    t.limit = { 0, 0, t.width, t.height };
    if (rect) {
        int x0 = std::max(rect->x, 0), y0 = std::max(rect->y, 0);
        int x1 = std::min(rect->x + rect->w, t.width), y1 = std::min(rect->y + rect->h, t.height);
        t.limit = { x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0) };
    }
}

void SoftwareBackend::targetSize(int& width, int& height)
{
    width = top().width;
    height = top().height;
}

// Follows the limit but not the clip, and stores the value as given, without premultiplying.
void SoftwareBackend::clear(std::uint32_t argb)
{
    auto& t = top();
    auto& l = t.limit;
    for (int y = l.y; y < l.y + l.h; ++y)
        fillSpan(t.pixels + std::size_t(y) * std::size_t(t.pitch) + l.x, l.w, argb);
}

void SoftwareBackend::setClip(const SDL_Rect* rect)
{
    auto& t = top();
    SDL_Rect full { 0, 0, t.width, t.height };
    if (!rect) {
        t.clip = full;
        return;
    }
    // Cut to the target here, because the drawing loops address rows and columns without checking
    // them again.
    int x0 = std::max(rect->x, 0), y0 = std::max(rect->y, 0);
    int x1 = std::min(rect->x + rect->w, t.width), y1 = std::min(rect->y + rect->h, t.height);
    t.clip = { x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0) };
}

void SoftwareBackend::fillRect(const SDL_FRect& given, SDL_Color c)
{
    auto& t = top();
    // Bounded before conversion, since a float too large for an int has no defined result.
    auto bound = [](float v) { return std::clamp(v, -1e6f, 1e6f); };
    SDL_FRect r { bound(given.x), bound(given.y), bound(given.w), bound(given.h) };
    SDL_Rect area = t.area();
    // A pixel is covered when its centre lies inside, the left edge included and the right one
    // not. With x = 1.5 and w = 2, pixels 1 and 2 are filled; a neighbour starting at 3.5 begins
    // with pixel 3, without gap or overlap.
    int x0 = std::max(ceilInt(r.x - 0.5f), area.x), x1 = std::min(ceilInt(r.x + r.w - 0.5f), area.x + area.w);
    int y0 = std::max(ceilInt(r.y - 0.5f), area.y), y1 = std::min(ceilInt(r.y + r.h - 0.5f), area.y + area.h);
    if (x1 <= x0 || y1 <= y0 || c.a == 0)
        return;
    std::uint32_t a = c.a, pr = div255(c.r * a), pg = div255(c.g * a), pb = div255(c.b * a);
    std::uint32_t solid = (a << 24) | (pr << 16) | (pg << 8) | pb;
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* row = t.pixels + std::size_t(y) * std::size_t(t.pitch);
        if (a == 255)
            fillSpan(row + x0, x1 - x0, solid);
        else
            for (int x = x0; x < x1; ++x)
                row[x] = over(row[x], solid);
    }
}

void SoftwareBackend::drawTriangles(const RenderTexture* texture, const SDL_Vertex* v, int count, const int* idx, int indexCount)
{
    const SoftwareTexture* tex = texture && texture->software ? texture->software.get() : nullptr;
    // A texture without software pixels draws nothing, rather than passing for an untextured fill.
    if (texture && !tex)
        return;
    // Indices left over at the end that do not make a full triangle are ignored.
    for (int i = 0; i + 2 < indexCount; i += 3) {
        int a = idx[i], b = idx[i + 1], c = idx[i + 2];
        // A triangle naming a vertex outside the array is skipped, and the rest are still drawn.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
            continue;
        triangle(tex, v[a], v[b], v[c]);
    }
}

void SoftwareBackend::triangle(const SoftwareTexture* tex, const SDL_Vertex& A, const SDL_Vertex& B, const SDL_Vertex& C)
{
    auto& t = top();
    SDL_Rect region = t.area();
    if (region.w <= 0 || region.h <= 0)
        return;
    float x0 = A.position.x, y0 = A.position.y, x1 = B.position.x, y1 = B.position.y, x2 = C.position.x, y2 = C.position.y;
    float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    // Degenerate triangles are dropped before the planes divide by the area. Written as a negated
    // comparison so that NaN is rejected too; a negative area passes, so winding does not matter.
    if (!(std::abs(area) > 1e-6f))
        return;
    constexpr float kFar = 1e6f; // beyond any target; also rejects NaN
    if (!(std::abs(x0) < kFar && std::abs(x1) < kFar && std::abs(x2) < kFar && std::abs(y0) < kFar && std::abs(y1) < kFar && std::abs(y2) < kFar))
        return;
    float ymin = std::min({ y0, y1, y2 }), ymax = std::max({ y0, y1, y2 });
    // Rows follow the same centre rule as fillRect, so triangles sharing a horizontal edge do not
    // both draw a row.
    int rowStart = std::max(ceilInt(ymin - 0.5f), region.y);
    int rowEnd = std::min(ceilInt(ymax - 0.5f), region.y + region.h);
    if (rowStart >= rowEnd)
        return;
    float xmin = std::min({ x0, x1, x2 }), xmax = std::max({ x0, x1, x2 });
    if (ceilInt(xmax - 0.5f) <= region.x || ceilInt(xmin - 0.5f) >= region.x + region.w)
        return;
    // Values along a span are stepped from where the clip starts it; the limit only keeps
    // pixels from being written.
    int clipL = t.clip.x, areaL = region.x, areaR = region.x + region.w;

    // Edges with their upper end first, so that a shared edge gives both triangles the
    // same crossing. The vertices sorted by height split the triangle in two: above the
    // middle vertex its span runs between the long edge and the first short one, below
    // it between the long edge and the second.
    struct Edge {
        // The x where the edge crosses a height, measured from its upper end.
        float xa, ya, slope;
        float at(float y) const { return xa + (y - ya) * slope; }
    };
    auto edge = [](float ax, float ay, float bx, float by) {
        if (ay > by || (ay == by && ax > bx)) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        // A level edge gets slope 0 instead of a division by zero.
        return Edge { ax, ay, by > ay ? (bx - ax) / (by - ay) : 0.0f };
    };
    // Three compare-and-swap steps sort the corners from top to bottom, with x settling equal
    // heights.
    const SDL_FPoint* p[3] = { &A.position, &B.position, &C.position };
    auto above = [](const SDL_FPoint* a, const SDL_FPoint* b) { return a->y < b->y || (a->y == b->y && a->x < b->x); };
    if (above(p[1], p[0]))
        std::swap(p[0], p[1]);
    if (above(p[2], p[1]))
        std::swap(p[1], p[2]);
    if (above(p[1], p[0]))
        std::swap(p[0], p[1]);
    Edge longEdge = edge(p[0]->x, p[0]->y, p[2]->x, p[2]->y);
    Edge upper = edge(p[0]->x, p[0]->y, p[1]->x, p[1]->y);
    Edge lower = edge(p[1]->x, p[1]->y, p[2]->x, p[2]->y);
    float middleY = p[1]->y;

    // One colour at all three corners allows the cheaper loops, which need no colour planes.
    bool uniform = std::memcmp(&A.color, &B.color, sizeof(SDL_Color)) == 0 && std::memcmp(&A.color, &C.color, sizeof(SDL_Color)) == 0;
    // A feathered edge: one colour, alpha fading.
    bool fading = !uniform && !tex && A.color.r == B.color.r && A.color.r == C.color.r && A.color.g == B.color.g && A.color.g == C.color.g
        && A.color.b == B.color.b && A.color.b == C.color.b;
    Plane pr {}, pg {}, pb {}, pa {}, pu {}, pv {};
    // When only alpha varies, its plane is enough, and the fixed colour is scaled by it for each
    // pixel.
    if (fading) {
        pa = plane(x0, y0, x1, y1, x2, y2, A.color.a, B.color.a, C.color.a, area);
    } else if (!uniform) {
        pr = plane(x0, y0, x1, y1, x2, y2, A.color.r, B.color.r, C.color.r, area);
        pg = plane(x0, y0, x1, y1, x2, y2, A.color.g, B.color.g, C.color.g, area);
        pb = plane(x0, y0, x1, y1, x2, y2, A.color.b, B.color.b, C.color.b, area);
        pa = plane(x0, y0, x1, y1, x2, y2, A.color.a, B.color.a, C.color.a, area);
    }
    if (tex) {
        pu = plane(x0, y0, x1, y1, x2, y2, A.tex_coord.x, B.tex_coord.x, C.tex_coord.x, area);
        pv = plane(x0, y0, x1, y1, x2, y2, A.tex_coord.y, B.tex_coord.y, C.tex_coord.y, area);
    }
    std::uint32_t ua = A.color.a;
    std::uint32_t upr = div255(A.color.r * ua), upg = div255(A.color.g * ua), upb = div255(A.color.b * ua);
    std::uint32_t usolid = (ua << 24) | (upr << 16) | (upg << 8) | upb;
    // Wholly transparent and untextured, so there is nothing to blend.
    if (uniform && !tex && ua == 0)
        return;

    for (int y = rowStart; y < rowEnd; ++y) {
        float yc = float(y) + 0.5f;
        // The long edge bounds each row on one side, a short edge on the other. For (0,0), (10,0),
        // (0,10), row 2 has its centre at 2.5: the long edge gives 0 and the lower one 7.5, so
        // pixels 0 to 6 are drawn. Which side is left depends on the triangle, hence the min and
        // max after it.
        float xa = longEdge.at(yc), xb = yc < middleY ? upper.at(yc) : lower.at(yc);
        float xl = std::min(xa, xb), xr = std::max(xa, xb);
        // Interpolation starts at `from`, writing at xs. With an edge at 5, a clip from 10 and a
        // limit from 40, values are taken at 10.5 and stepped 30 times to reach pixel 40, just as
        // they would be without the limit.
        int from = std::max(ceilInt(xl - 0.5f), clipL);
        int xs = std::max(from, areaL), xe = std::min(ceilInt(xr - 0.5f), areaR);
        if (xs >= xe)
            continue;
        int skip = xs - from;
        std::uint32_t* row = t.pixels + std::size_t(y) * std::size_t(t.pitch);
        float fx = float(from) + 0.5f;
        if (!tex && uniform) {
            if (ua == 255)
                fillSpan(row + xs, xe - xs, usolid);
            else
                for (int x = xs; x < xe; ++x)
                    row[x] = over(row[x], usolid);
            continue;
        }
        if (fading) {
            float a = pa.at(fx, yc);
            step(a, pa.dx, skip);
            // Scaling this opaque pixel by the faded alpha yields the premultiplied colour and the
            // alpha together.
            std::uint32_t opaque = 0xFF000000u | (std::uint32_t(A.color.r) << 16) | (std::uint32_t(A.color.g) << 8) | A.color.b;
            for (int x = xs; x < xe; ++x, a += pa.dx) {
                std::uint32_t ca = clampByte(a);
                if (ca == 255)
                    row[x] = opaque;
                else if (ca)
                    row[x] = over(row[x], scalePacked(opaque, ca));
            }
            continue;
        }
        if (tex) {
            float u = pu.at(fx, yc), v = pv.at(fx, yc);
            if (uniform) {
                texturedSpan(row, xs, xe, *tex, u, v, pu.dx, pv.dx, A.color, skip);
                continue;
            }
            step(u, pu.dx, skip);
            step(v, pv.dx, skip);
            // With colours varying across a texture, each pixel is drawn as a span of its own. Its
            // colour is read straight from the planes and so needs no stepping, while u and v do.
            for (int x = xs; x < xe; ++x, u += pu.dx, v += pv.dx) {
                    float dx = float(x) + 0.5f;
                    SDL_Color col { std::uint8_t(clampByte(pr.at(dx, yc))), std::uint8_t(clampByte(pg.at(dx, yc))),
                        std::uint8_t(clampByte(pb.at(dx, yc))), std::uint8_t(clampByte(pa.at(dx, yc))) };
                    texturedSpan(row, x, x + 1, *tex, u, v, 0, 0, col);
                }
            continue;
        }
        // Untextured with differing colours: all four channels are stepped unpremultiplied and
        // multiplied by alpha just before blending.
        float r = pr.at(fx, yc), g = pg.at(fx, yc), b = pb.at(fx, yc), a = pa.at(fx, yc);
        step(r, pr.dx, skip);
        step(g, pg.dx, skip);
        step(b, pb.dx, skip);
        step(a, pa.dx, skip);
        for (int x = xs; x < xe; ++x, r += pr.dx, g += pg.dx, b += pb.dx, a += pa.dx) {
            std::uint32_t ca = clampByte(a);
            if (ca == 0)
                continue;
            std::uint32_t cr = clampByte(r), cg = clampByte(g), cb = clampByte(b);
            row[x] = ca == 255 ? (0xFF000000u | (cr << 16) | (cg << 8) | cb) : over(row[x], div255(cr * ca), div255(cg * ca), div255(cb * ca), ca);
        }
    }
}

// Starts from transparent black, so what the layer does not draw stays clear. Pushing can move the
// stack's storage, so a reference from top() must not be kept across this call.
bool SoftwareBackend::beginLayer(int width, int height)
{
    Target t;
    t.width = width;
    t.height = height;
    t.pitch = width;
    t.own.assign(std::size_t(width) * std::size_t(height), 0);
    // The pointer stays good when the target is moved into the stack, because moving a vector
    // keeps its buffer.
    t.pixels = t.own.data();
    t.clip = { 0, 0, width, height };
    t.limit = t.clip;
    m_targets.push_back(std::move(t));
    return true;
}

void SoftwareBackend::endLayer(LayerPixels& out)
{
    // The bottom target is the caller's buffer and not a layer; without an open layer `out` is
    // left untouched.
    if (m_targets.size() < 2)
        return;
    auto& t = top();
    out.width = t.width;
    out.height = t.height;
    // Handed over without copying, as stored: colours drawn into the layer are premultiplied.
    out.argb = std::move(t.own);
    m_targets.pop_back();
}

void SoftwareBackend::drawPixels(const LayerPixels& p, int ox, int oy)
{
    auto& t = top();
    SDL_Rect area = t.area();
    // The offset may be negative or reach past the edge. At ox = -5 with the area starting at 0,
    // drawing begins with source column 5.
    int x0 = std::max(ox, area.x), y0 = std::max(oy, area.y);
    int x1 = std::min(ox + p.width, area.x + area.w), y1 = std::min(oy + p.height, area.y + area.h);
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* row = t.pixels + std::size_t(y) * std::size_t(t.pitch);
        const std::uint32_t* src = &p.argb[std::size_t(y - oy) * std::size_t(p.width)];
        for (int x = x0; x < x1; ++x) {
            // The source is read as straight alpha, unlike what endLayer hands out, and is
            // premultiplied here before blending.
            std::uint32_t s = premultiply(src[x - ox]);
            std::uint32_t sa = s >> 24;
            if (sa == 0)
                continue;
            row[x] = sa == 255 ? s : over(row[x], s);
        }
    }
}

RenderTexture SoftwareBackend::createTexture(int width, int height, const std::uint32_t* argb)
{
    static std::uint64_t serials = 0;
    auto tex = std::make_shared<SoftwareTexture>();
    // Counted across all backends of this kind, so that two textures never get the same number
    // even if one reuses the other's memory.
    tex->serial = ++serials;
    tex->width = width;
    tex->height = height;
    tex->premultiplied.resize(std::size_t(width) * std::size_t(height));
    tex->opaque = true;
    for (std::size_t i = 0; i < tex->premultiplied.size(); ++i) {
        tex->premultiplied[i] = premultiply(argb[i]);
        // Stays true only if no texel has an alpha below 255.
        tex->opaque = tex->opaque && (argb[i] >> 24) == 255;
    }
    // Each row is cut into runs of clear, opaque or partial texels, which lets copyRuns skip, copy
    // or blend whole stretches. Alphas 0, 0, 255, 128 give 0 to 2 clear, 2 to 3 opaque and 3 to 4
    // partial.
    if (!tex->opaque) {
        using Cover = SoftwareTexture::Cover;
        tex->rowRuns.reserve(std::size_t(height) + 1);
        for (int y = 0; y < height; ++y) {
            tex->rowRuns.push_back(std::uint32_t(tex->runs.size()));
            const std::uint32_t* line = argb + std::size_t(y) * std::size_t(width);
            for (int x = 0; x < width;) {
                auto coverOf = [](std::uint32_t p) { return (p >> 24) == 0 ? Cover::Clear : (p >> 24) == 255 ? Cover::Opaque : Cover::Partial; };
                Cover c = coverOf(line[x]);
                int start = x;
                while (x < width && coverOf(line[x]) == c)
                    ++x;
                tex->runs.push_back({ start, x, c });
            }
        }
        // One closing entry, so that the end of the last row can be looked up at row + 1 like the
        // others.
        tex->rowRuns.push_back(std::uint32_t(tex->runs.size()));
    }
    RenderTexture t;
    t.software = std::move(tex);
    t.width = width;
    t.height = height;
    return t;
}

// Lets go of this handle's share; the pixels are freed once no other copy of the handle holds
// them.
void SoftwareBackend::destroyTexture(RenderTexture& texture) { texture = {}; }

void SoftwareBackend::setSmooth(const RenderTexture& texture, bool smooth)
{
    // The flag lives in the shared pixels, so it changes for all copies of the handle and lasts
    // until set again.
    if (texture.software)
        texture.software->smooth = smooth;
}

}
