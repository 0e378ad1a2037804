/*
 * Walks a tree of display objects and turns it into triangles for a RenderBackend, collecting
 * neighbours that share a texture into one draw call. Control runs from drawStage or draw into
 * drawNode, which derives a Context (matrix, colour, mask mode) for the object and then skips it,
 * puts back a kept texture, builds a filtered or masked layer, or draws its content directly;
 * drawContent calls drawNode again for children. The clip stack, the output size and the pending
 * batch are shared by these paths, and renderLayer swaps the first two while it draws elsewhere.
 * The batch must be flushed before the clip, the target or anything painted outside it changes, or
 * the paint order breaks. endFrame closes a frame: it sends the last batch, hands over the
 * statistics and drops kept textures that went unused.
 */
#include "platform/render/Renderer.h"

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/render/LayerPixels.h"
#include "platform/text/Font.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {
// How long a cached subtree's texture outlives its last use.
constexpr std::uint64_t kKeepCachedFrames = 90;
// A kept subtree that changed in this many frames in a row is drawn directly until it has
// been still for kCalmFrames.
constexpr int kBusyFrames = 2;
constexpr int kCalmFrames = 15;
}

namespace {

constexpr float kFringe = 0.5f;  // how far the feathered edge reaches out, in output pixels
constexpr int kProjectiveGrid = 8; // a textured quad under perspective is cut in 8 x 8

// Clamps before converting, then rounds to nearest by adding 0.5: 127.5 becomes 128, 300 becomes
// 255 and -4 becomes 0.
std::uint8_t channel(double v) { return v <= 0 ? 0 : v >= 255 ? 255 : static_cast<std::uint8_t>(v + 0.5); }

// Exact comparison on purpose of reuse: drawGraphics takes over finished vertices only when
// nothing moved, and a tiny difference merely costs one rebuild.
bool same(const Matrix& x, const Matrix& y)
{
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

bool same(const ColorTransform& x, const ColorTransform& y)
{
    return x.redMultiplier == y.redMultiplier && x.greenMultiplier == y.greenMultiplier && x.blueMultiplier == y.blueMultiplier
        && x.alphaMultiplier == y.alphaMultiplier && x.redOffset == y.redOffset && x.greenOffset == y.greenOffset
        && x.blueOffset == y.blueOffset && x.alphaOffset == y.alphaOffset;
}

// Whether a transform maps units to pixels one to one, without turning (text and
// pictures can then be placed on whole pixels and copied texel for texel).
bool pixelAligned(const Matrix& m, double scale = 1)
{
    // The scale is compared with its sign, so a mirrored picture (a = -1) does not count as
    // aligned. The translation is not looked at; callers round that part themselves.
    return std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9 && std::abs(m.a - scale) < 1e-3 && std::abs(m.d - scale) < 1e-3;
}

// Tells whether a transform does more to colour than darken or lighten all three channels alike.
// Equal multipliers, such as 0.5 three times, can be carried by a grey vertex colour that
// multiplies the texture; offsets and unequal multipliers take the tinted route. Alpha plays no
// part here.
bool shiftsColours(const ColorTransform& ct)
{
    return ct.redOffset != 0 || ct.greenOffset != 0 || ct.blueOffset != 0 || ct.redMultiplier != ct.greenMultiplier
        || ct.greenMultiplier != ct.blueMultiplier;
}

// Counts UTF-8 characters by leaving out continuation bytes, whose top two bits are 10. A two-byte
// letter such as é therefore counts once.
std::size_t charCount(std::string_view s)
{
    return std::size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Cuts a UTF-8 string after a number of characters without splitting one: after a lead byte, the
// continuation bytes that belong to it are taken along. Asking for more characters than there are
// gives the whole string.
std::string firstChars(const std::string& s, std::size_t chars)
{
    std::size_t i = 0, n = 0;
    while (i < s.size() && n < chars) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
        ++n;
    }
    return s.substr(0, i);
}

// Output pixels of a rectangle, its edges rounded to whole pixels (and kept to a range
// that whole numbers hold).
SDL_Rect roundRect(const Rectangle& r)
{
    // Infinite and NaN edges become 0, since lround has no usable result for them.
    auto edge = [](double v) { return std::isfinite(v) ? int(std::lround(std::clamp(v, -1e6, 1e6))) : 0; };
    int x0 = edge(r.x), y0 = edge(r.y);
    // The right and bottom edges are rounded, not the width and height, so rectangles that share
    // an edge still meet without a gap. With x = 0.4 and width 1.2 the edges 0.4 and 1.6 become 0
    // and 2, giving width 2, where rounding the width alone would give 1.
    int x1 = edge(r.right()), y1 = edge(r.bottom());
    return { x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0) };
}

// Rectangles that do not meet give a width or height of 0, not a negative one, so the result can
// go on the clip stack as it is.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b)
{
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return { x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0) };
}

// The rectangle an outline traces when it is an axis-aligned rectangle.
std::optional<Rectangle> rectangleOf(std::vector<Point> pts)
{
    // A closed outline may repeat its first point at the end; such repeats are dropped until four
    // corners are left.
    while (pts.size() > 4 && pts.front() == pts.back())
        pts.pop_back();
    if (pts.size() != 4)
        return std::nullopt;
    double xs[2] = { pts[0].x, pts[0].x }, ys[2] = { pts[0].y, pts[0].y };
    for (auto& p : pts) {
        xs[0] = std::min(xs[0], p.x);
        xs[1] = std::max(xs[1], p.x);
        ys[0] = std::min(ys[0], p.y);
        ys[1] = std::max(ys[1], p.y);
    }
    // A corner has to sit on the outer bounds in both directions, and the step to the next corner
    // may change x or y but not both. The second test turns down corners listed crosswise, which
    // would trace a bow tie.
    for (std::size_t i = 0; i < 4; ++i) {
        auto& a = pts[i];
        auto& b = pts[(i + 1) % 4];
        if ((a.x != xs[0] && a.x != xs[1]) || (a.y != ys[0] && a.y != ys[1]) || (a.x != b.x && a.y != b.y))
            return std::nullopt;
    }
    return Rectangle { xs[0], ys[0], xs[1] - xs[0], ys[1] - ys[0] };
}

// The rectangle a drawing fills when it is exactly one axis-aligned rectangle.
std::optional<Rectangle> soleRectangle(const Graphics& g)
{
    // Paths without contours are passed over. A second path with contours, a path without a fill,
    // or one with several contours ends the search, because a plain clip rectangle could not stand
    // in for the drawing.
    const GraphicsPath* only = nullptr;
    for (auto& p : g.paths()) {
        if (p.contours.empty())
            continue;
        if (only || p.fill.kind == FillStyle::Kind::None || p.contours.size() != 1)
            return std::nullopt;
        only = &p;
    }
    if (!only)
        return std::nullopt;
    return rectangleOf(only->contours.front());
}

// Tells drawGraphics whether an edge needs no feathering: a vertical edge at a whole x or a
// horizontal one at a whole y. An edge at x = 12.01 passes, one at 12.5 does not, and a slanted
// edge is turned down wherever it lies.
bool onPixelGrid(SDL_FPoint a, SDL_FPoint b)
{
    auto whole = [](float v) { return std::abs(v - std::round(v)) < 0.02f; };
    if (std::abs(a.x - b.x) < 0.01f)
        return whole(a.x);
    if (std::abs(a.y - b.y) < 0.01f)
        return whole(a.y);
    return false;
}

// Null means the object has no vector drawing of its own: it is neither a Shape nor a Sprite, or
// it is a Sprite without graphics. Callers have to check for it.
const Graphics* ownGraphics(const DisplayObject& o)
{
    if (auto* shape = dynamic_cast<const Shape*>(&o))
        return &shape->graphics();
    if (auto* sprite = dynamic_cast<const Sprite*>(&o))
        return sprite->graphicsOrNull();
    return nullptr;
}

// Whether an object's own drawing starts with an opaque axis-aligned rectangle that
// covers `area` (output pixels) with a pixel to spare, under `m` (its space to output).
bool coversOpaquely(const DisplayObject& o, const Matrix& m, const SDL_Rect& area)
{
    if (std::abs(m.b) > 1e-9 || std::abs(m.c) > 1e-9)
        return false;
    auto* g = ownGraphics(o);
    if (!g || g->paths().empty())
        return false;
    auto& path = g->paths().front();
    // For a gradient, the count of alphas is checked as well as their values, because all_of is
    // true for an empty list and a colour without an alpha entry would slip through.
    bool opaque = path.fill.kind == FillStyle::Kind::Solid ? path.fill.alpha >= 1
        : path.fill.kind == FillStyle::Kind::Gradient
            && std::all_of(path.fill.gradient.alphas.begin(), path.fill.gradient.alphas.end(), [](double a) { return a >= 1; })
            && path.fill.gradient.alphas.size() >= path.fill.gradient.colors.size();
    if (!opaque || path.contours.size() != 1)
        return false;
    auto rect = rectangleOf(path.contours.front());
    if (!rect)
        return false;
    Rectangle covered = transformBounds(m, *rect);
    // The spare pixel goes on all four sides: for an area of 800 x 600 at the origin the rectangle
    // must reach from -1, -1 to 801, 601, which keeps its feathered edge out of sight.
    return covered.x <= area.x - 1 && covered.y <= area.y - 1 && covered.right() >= area.x + area.w + 1
        && covered.bottom() >= area.y + area.h + 1;
}

// Whether an object is drawn as it is, straight onto the output: shown, opaque, not
// recoloured, masked, filtered, kept as a bitmap or turned.
bool drawnPlainly(const DisplayObject& o)
{
    return o.visible() && !o.isMask() && o.alpha() >= 1 && !o.mask() && o.filters().empty() && !o.cacheAsBitmap() && o.rotationY() == 0
        && o.colorTransform().isIdentity();
}

// The last object drawn (among the first few levels of the tree) whose own drawing covers
// the whole of `area` opaquely: nothing drawn before it shows. `ancestors` gets the
// objects above it, from the root down.
const DisplayObject* findCover(const DisplayObjectContainer& parent, const Matrix& m, const SDL_Rect& area, int depth,
    std::vector<const DisplayObject*>& ancestors)
{
    auto& children = parent.children();
    // Children are drawn in list order, so walking backwards meets the topmost one first and the
    // first cover found hides the most.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const DisplayObject& c = **it;
        bool plain = drawnPlainly(c);
        // A kept bitmap is drawn as the subtree is: it can cover, not be looked into.
        if (!plain && !(c.cacheAsBitmap() && c.visible() && !c.isMask() && c.alpha() >= 1 && !c.mask() && c.filters().empty()
                && c.rotationY() == 0 && c.colorTransform().isIdentity()))
            continue;
        Matrix cm = m * c.localMatrix();
        // Descendants are tried before the object's own drawing, as they are painted over it.
        // drawStage passes a depth of 3, which makes four levels of children in total.
        if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&c); plain && container && depth > 0) {
            ancestors.push_back(&c);
            // On success the pushed objects stay in the list, so that it holds the path down to
            // the cover's parent; drawNode needs that path to get through to the cover. On failure
            // the entry is taken off again.
            if (auto* found = findCover(*container, cm, area, depth - 1, ancestors))
                return found;
            ancestors.pop_back();
        }
        if (coversOpaquely(c, cm, area))
            return &c;
    }
    return nullptr;
}

// The whole output pixels a rectangle touches.
SDL_Rect pixelArea(const Rectangle& r)
{
    // Rounds outwards, so partly touched pixels are included: x = 1.2 with width 2 spans pixels 1
    // to 4, a width of 3. The callers cut the rectangle to the output first, which keeps the
    // values within the range of int.
    SDL_Rect area { int(std::floor(r.x)), int(std::floor(r.y)), 0, 0 };
    area.w = int(std::ceil(r.right())) - area.x;
    area.h = int(std::ceil(r.bottom())) - area.y;
    return area;
}

// Gives the margin, in output pixels, by which filters can spread past an object. Each outer glow
// or blur adds half its larger blur for every pass, and the sums add up because filters run one
// after another. A blur of 8 by 4 with quality 2 at scale 1.5 gives 8 / 2 * 2 * 1.5 = 12, and one
// more for safety makes 13. Inner glows and colour matrices add nothing.
double filterPadding(const FilterList& filters, double scale)
{
    double pad = 0;
    for (auto& f : filters) {
        if (auto* g = std::get_if<GlowFilter>(&f); g && !g->inner)
            pad += std::max(g->blurX, g->blurY) / 2 * std::clamp(g->quality, 1, 3) * scale;
        else if (auto* b = std::get_if<BlurFilter>(&f))
            pad += std::max(b->blurX, b->blurY) / 2 * std::clamp(b->quality, 1, 3) * scale;
    }
    return std::ceil(pad) + (pad > 0 ? 1 : 0);
}

}


// Square root of the factor by which areas grow, one number for unequal scales: 2 across and 8
// down give 4. The absolute value keeps it positive for mirrored objects. Mesh detail and glyph
// size are chosen from it.
double Renderer::Context::scale() const { return std::sqrt(std::abs(matrix.a * matrix.d - matrix.b * matrix.c)); }

Renderer::Renderer(RenderBackend& backend)
    : m_backend(backend)
    , m_cache(backend)
    , m_separateDraws(backend.separateDraws())
{
}

// Textures of kept subtrees belong to m_bitmaps and are given back here, so the backend has to
// outlive the renderer.
Renderer::~Renderer()
{
    for (auto& [object, cached] : m_bitmaps)
        m_backend.destroyTexture(cached.texture);
}

// Applies the colour transform, multiplier first and then offset, and clamps: red 200 with
// multiplier 0.5 and offset 30 gives 130. In mask mode colour is irrelevant and any alpha above 0
// counts as full coverage, so a fill with alpha 0.3 masks like a solid one.
SDL_Color Renderer::vertexColor(std::uint32_t rgb, double alpha, const Context& c) const
{
    if (c.maskMode)
        return { 255, 255, 255, channel(alpha > 0 ? 255 : 0) };
    auto& ct = c.color;
    return { channel(((rgb >> 16) & 0xFF) * ct.redMultiplier + ct.redOffset), channel(((rgb >> 8) & 0xFF) * ct.greenMultiplier + ct.greenOffset),
        channel((rgb & 0xFF) * ct.blueMultiplier + ct.blueOffset), channel(alpha * 255 * ct.alphaMultiplier + ct.alphaOffset) };
}

// Appends triangles to the pending batch. Vertices, indices and the texture handle are copied, so
// callers may pass scratch arrays and reuse them straight away.
void Renderer::add(const RenderTexture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount)
{
    if (count <= 0 || indexCount <= 0 || clipEmpty())
        return;
    // A batch has one texture or none; when that changes, what is pending must go out first to
    // keep the paint order.
    if (bool(texture) != m_batchTextured || (texture && !(*texture == m_batchTexture)))
        flush();
    m_batchTextured = texture != nullptr;
    m_batchTexture = texture ? *texture : RenderTexture {};
    // The caller's indices count from its own first vertex and are moved behind those already
    // collected: with 4 vertices pending, index 2 becomes 6. The base has to be read before the
    // vertices are appended.
    int base = int(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices, vertices + count);
    for (int i = 0; i < indexCount; ++i)
        m_indices.push_back(base + indices[i]);
    m_stats.triangles += std::size_t(indexCount / 3);
    if (m_separateDraws)
        flush();
}

// Sends the pending triangles in one draw call and starts an empty batch. With nothing pending
// there is no call to the backend, so it can be called freely ahead of a state change.
void Renderer::flush()
{
    if (!m_indices.empty()) {
        m_backend.drawTriangles(m_batchTextured ? &m_batchTexture : nullptr, m_vertices.data(), int(m_vertices.size()), m_indices.data(),
            int(m_indices.size()));
        ++m_stats.drawCalls;
    }
    m_vertices.clear();
    m_indices.clear();
    m_batchTexture = {};
    m_batchTextured = false;
}

void Renderer::endFrame()
{
    // Has to come before the statistics are copied, since flush still counts a draw call.
    flush();
    m_backend.finish();
    m_lastStats = m_stats;
    m_stats = {};
    // Cached subtrees whose object is gone or that went undrawn for a while are dropped.
    std::uint64_t frame = m_cache.frame();
    // With a limit of 90, an entry last used in frame 100 survives frame 190 and goes in frame
    // 191. The texture is destroyed before the erase, while its handle is still at hand.
    for (auto it = m_bitmaps.begin(); it != m_bitmaps.end();) {
        if (it->second.owner.expired() || it->second.lastUsed + kKeepCachedFrames < frame) {
            m_backend.destroyTexture(it->second.texture);
            it = m_bitmaps.erase(it);
        } else {
            ++it;
        }
    }
    m_cache.endFrame();
}

void Renderer::applyClip()
{
    // The top entry alone is enough, because pushClip has already cut it to the ones below. A null
    // pointer stands for no clip.
    m_backend.setClip(m_clips.empty() ? nullptr : &m_clips.back());
}

// Narrows the clip; popClip must follow to undo it. The batch is flushed first because its
// triangles were collected under the previous clip. A nested clip can shrink the area but not
// widen it: 0, 0, 100, 100 followed by 50, 50, 100, 100 leaves 50 x 50 pixels at 50, 50.
void Renderer::pushClip(const Rectangle& r)
{
    flush();
    SDL_Rect rect = roundRect(r);
    if (!m_clips.empty())
        rect = intersect(rect, m_clips.back());
    m_clips.push_back(rect);
    applyClip();
}

void Renderer::popClip()
{
    // Triangles collected under the inner clip must be drawn before the outer one returns.
    flush();
    if (!m_clips.empty())
        m_clips.pop_back();
    applyClip();
}

// Paints directly through the backend in output pixels, with no matrix or colour transform. It
// goes past the batch, hence the flush, without which earlier triangles would land on top.
void Renderer::fillRect(const Rectangle& r, std::uint32_t rgb, double alpha)
{
    flush();
    SDL_FRect f { float(r.x), float(r.y), float(r.width), float(r.height) };
    m_backend.fillRect(f, SDL_Color { std::uint8_t((rgb >> 16) & 0xFF), std::uint8_t((rgb >> 8) & 0xFF), std::uint8_t(rgb & 0xFF), channel(alpha * 255) });
}

void Renderer::drawStage(const Stage& stage, const Letterbox& box, std::uint32_t background)
{
    flush();
    m_backend.targetSize(m_outputWidth, m_outputHeight);
    m_clips.clear();
    applyClip();
    // Black bars around the visible area, the background inside it (unless the stage's
    // first drawing paints all of it anyway).
    SDL_Rect inside = roundRect(box.device);
    // Clearing is skipped when the visible area spans the whole output, as nothing would be left
    // around it.
    if (inside.x > 0 || inside.y > 0 || inside.x + inside.w < m_outputWidth || inside.y + inside.h < m_outputHeight)
        m_backend.clear(0xFF000000);
    // What lies under an opaque cover of the whole visible area is not drawn at all.
    m_coverAncestors.assign(1, &stage);
    SDL_Rect shown = intersect(inside, { 0, 0, m_outputWidth, m_outputHeight });
    // A stage that is itself faded, filtered or otherwise not plain rules out a cover, since
    // nothing inside it would then reach the output opaquely.
    m_cover = drawnPlainly(stage) ? findCover(stage, box.view, shown, 3, m_coverAncestors) : nullptr;
    if (!m_cover)
        fillRect({ double(inside.x), double(inside.y), double(inside.w), double(inside.h) }, background);
    pushClip(box.device);
    draw(stage, box.view);
    popClip();
    // Reset even if the walk did not come to the cover; a pointer left behind would make later
    // draw calls skip their objects.
    m_cover = nullptr;
    flush();
}

// Makes the starting Context for a walk that begins in the middle of the tree: the root of draw,
// or a mask. The matrix takes in the parents, so the object lands at its place, but the colour
// starts neutral and does not carry the parents' tint or alpha.
Renderer::Context Renderer::contextFor(const DisplayObject* parent, const Matrix& view) const
{
    Context c;
    c.view = view;
    c.object = parent;
    c.matrix = parent ? view * parent->concatenatedMatrix() : view;
    c.projective = parent && parent->hasRotationYInPath();
    return c;
}

Renderer::Context Renderer::childContext(const Context& p, const DisplayObject& o) const
{
    Context c;
    c.matrix = p.matrix * o.localMatrix();
    c.view = p.view;
    c.object = &o;
    // Once an object is turned, the subtree below it stays projective; the matrix alone no longer
    // says where its points land.
    c.projective = p.projective || o.rotationY() != 0;
    // Keeps what is needed to map points through a turn. The turned object records the matrix
    // above it and its own turn; objects further down inherit both and gather their local matrices
    // in toTurned. A second turn on the way down clears oneTurn.
    if (o.rotationY() != 0) {
        c.oneTurn = !p.projective;
        c.turn = o.turn();
        c.aboveTurn = p.matrix;
    } else if (p.projective) {
        c.oneTurn = p.oneTurn;
        c.turn = p.turn;
        c.aboveTurn = p.aboveTurn;
        c.toTurned = p.toTurned * o.localMatrix();
    }
    c.maskMode = p.maskMode;
    // Coverage does not depend on colour or fading, so a mask's objects pass the colour on
    // untouched.
    if (p.maskMode) {
        c.color = p.color;
    } else {
        ColorTransform own = o.colorTransform();
        // The object's alpha is folded into its transform: alpha 0.5 with an alpha multiplier of
        // 0.8 counts as 0.4.
        own.alphaMultiplier *= o.alpha();
        c.color = p.color.concat(own);
    }
    return c;
}

void Renderer::draw(const DisplayObject& root, const Matrix& view)
{
    // While a clip is pushed, as during drawStage, the output size read earlier stays in force.
    if (m_clips.empty())
        m_backend.targetSize(m_outputWidth, m_outputHeight);
    drawNode(root, contextFor(root.parent(), view));
}

// Finds a plain clip rectangle, in output coordinates, that does the same as the mask. An empty
// result sends drawNode to the costlier soft mask. A 100 x 50 rectangle at scale 2, moved to 10,
// 20, gives a clip of 200 x 100 at 10, 20.
std::optional<Rectangle> Renderer::maskClip(const DisplayObject& mask, const Matrix& view) const
{
    // Follow single children down to the one drawing, as library clips nest it.
    const DisplayObject* o = &mask;
    // A turned mask projects to a slanted outline, which a clip rectangle cannot follow.
    if (mask.hasRotationYInPath())
        return std::nullopt;
    Matrix m = view * mask.concatenatedMatrix();
    for (;;) {
        auto* c = dynamic_cast<const DisplayObjectContainer*>(o);
        if (!c || c->numChildren() == 0)
            break;
        auto* g = ownGraphics(*o);
        // Several children, or a drawing of the container's own beside its child, add up to more
        // than one shape.
        if (c->numChildren() != 1 || (g && !g->empty()))
            return std::nullopt;
        o = c->getChildAt(0).get();
        if (o->rotationY() != 0)
            return std::nullopt;
        m = m * o->localMatrix();
    }
    auto* g = ownGraphics(*o);
    if (!g)
        return std::nullopt;
    auto rect = soleRectangle(*g);
    // Checked after the whole descent, since a rotation at any step down shows up in the combined
    // matrix.
    if (!rect || std::abs(m.b) > 1e-9 || std::abs(m.c) > 1e-9)
        return std::nullopt;
    return transformBounds(m, *rect);
}

// Decides how one object reaches the output. The tests run from cheap to costly: hidden, under the
// cover, empty clip, fully transparent, then clip or soft mask, kept texture, layer and finally
// direct drawing.
void Renderer::drawNode(const DisplayObject& o, const Context& parent)
{
    // A mask object is skipped in the normal walk but has to be drawn when renderLayer asks for
    // its coverage, so mask mode lets it through.
    if (!parent.maskMode && (!o.visible() || o.isMask()))
        return;
    // Until the walk comes to the cover, objects other than its ancestors are skipped with their
    // subtrees. Ancestors pass because the cover is reached through them.
    if (m_cover && !parent.maskMode) {
        if (&o == m_cover)
            m_cover = nullptr; // from here on everything shows
        else if (std::find(m_coverAncestors.begin(), m_coverAncestors.end(), &o) == m_coverAncestors.end())
            return; // drawn before the cover, under it
    }
    if (clipEmpty())
        return;
    Context c = childContext(parent, o);
    // Both parts must be zero or less: a positive alpha offset can make an object visible again
    // even at multiplier 0.
    if (!c.maskMode && c.color.alphaMultiplier <= 0 && c.color.alphaOffset <= 0)
        return;

    bool layered = !c.maskMode && !o.filters().empty();
    const DisplayObject* softMask = nullptr;
    std::optional<Rectangle> clip;
    if (auto& mask = o.mask(); mask && !c.maskMode) {
        // A rectangular mask becomes a clip, which costs no layer. Any other mask needs its
        // coverage drawn, and that forces the layered route.
        clip = maskClip(*mask, c.view);
        if (!clip) {
            softMask = mask.get();
            layered = true;
        }
    }
    // Filtered or softly masked objects are kept as bitmaps too: their layer is made again
    // only when something in it changes.
    if ((o.cacheAsBitmap() || layered) && !c.maskMode && !c.projective && !o.hasRotationYInPath()) {
        if (clip)
            pushClip(*clip);
        // The clip is popped whatever the result. When drawCached declines, the code below pushes
        // it again for the layer or the direct drawing.
        bool drawn = drawCached(o, c, softMask);
        if (clip)
            popClip();
        if (drawn)
            return;
    }
    if (clip)
        pushClip(*clip);
    if (layered)
        drawLayer(o, c, softMask);
    else
        drawContent(o, c);
    if (clip)
        popClip();
}

// Draws an object without its own filters, mask and caching, which drawNode has dealt with.
// Shapes, bitmaps and text fields finish here; a sprite paints its own drawing first, so that its
// children lie on top.
void Renderer::drawContent(const DisplayObject& o, const Context& c)
{
    if (auto* shape = dynamic_cast<const Shape*>(&o)) {
        drawGraphics(o, shape->graphics(), c);
        return;
    }
    if (auto* bitmap = dynamic_cast<const Bitmap*>(&o)) {
        drawBitmap(*bitmap, c);
        return;
    }
    if (auto* field = dynamic_cast<const TextField*>(&o)) {
        drawTextField(*field, c);
        return;
    }
    if (auto* sprite = dynamic_cast<const Sprite*>(&o))
        if (auto* g = sprite->graphicsOrNull(); g && !m_cover) // under the cover, for one of its ancestors
            drawGraphics(o, *g, c);
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&o))
        for (auto& child : container->children())
            drawNode(*child, c);
}

// Lets callers skip work early. It answers false, meaning draw it, when there is no clip, in mask
// mode, or under a turn, where transformed bounds would not be reliable. A box that merely touches
// the clip counts as outside: with a clip from 0 to 100, one starting at 100 is skipped.
bool Renderer::outsideClip(const Rectangle& local, const Context& c) const
{
    if (c.projective || c.maskMode || m_clips.empty())
        return false;
    auto r = transformBounds(c.matrix, local);
    const auto& clip = m_clips.back();
    return r.x >= clip.x + clip.w || r.y >= clip.y + clip.h || r.right() <= clip.x || r.bottom() <= clip.y;
}

// Takes the triangle mesh for the current scale from the cache, maps its vertices to the output,
// pushes the feathered rim outwards and colours them, then hands the batches to add. The finished
// vertices are kept beside the mesh, so a drawing that stands still skips that work in the next
// frame.
void Renderer::drawGraphics(const DisplayObject& owner, const Graphics& graphics, const Context& c)
{
    // A drawing wholly outside the clip adds no triangles.
    if (graphics.empty() || outsideClip(graphics.bounds(), c))
        return;
    auto& drawing = m_cache.mesh(owner, graphics, c.scale());
    const GraphicsMesh& mesh = drawing.mesh;
    auto& placed = drawing.placed;
    // Vertices depend on matrix, colour and mask mode, so all three must match. Projective
    // drawings are left out, because the matrix does not describe their placement in full.
    bool reuse = placed.valid && !c.projective && placed.maskMode == c.maskMode && same(placed.matrix, c.matrix) && same(placed.color, c.color);
    bool keep = !c.projective && !reuse;
    if (keep) {
        // One entry per batch, made up front, so that the index n still fits when a batch is
        // passed over for lack of a ramp.
        placed.vertices.assign(mesh.batches.size(), {});
        placed.indices.assign(mesh.batches.size(), {});
    }
    bool tinted = shiftsColours(c.color);
    for (std::size_t n = 0; n < mesh.batches.size(); ++n) {
        auto& batch = mesh.batches[n];
        RenderTexture ramp;
        if (batch.gradient >= 0) {
            ramp = m_cache.gradient(mesh.gradients[std::size_t(batch.gradient)], c.maskMode ? nullptr : &c.color);
            if (!ramp)
                continue;
        }
        const RenderTexture* texture = ramp ? &ramp : nullptr;
        if (reuse) {
            auto& v = placed.vertices[n];
            auto& i = placed.indices[n];
            add(texture, v.data(), int(v.size()), i.data(), int(i.size()));
            continue;
        }
        auto& out = m_scratch;
        out.resize(batch.vertices.size());
        // No 24-bit colour equals this value, so the first vertex is sure to be converted.
        std::uint32_t lastRgb = 0xFFFFFFFF;
        float lastAlpha = -1;
        SDL_Color lastColor {};
        for (std::size_t i = 0; i < batch.vertices.size(); ++i) {
            const MeshVertex& v = batch.vertices[i];
            Point p = c.map({ v.x, v.y });
            // Rim vertices carry a normal and are moved along it by a fixed distance on the
            // output, whatever the scale, to give an equally soft edge at any size.
            if (v.fringe) {
                Point d;
                if (c.projective) {
                    // Under a turn the direction changes from point to point, so it is measured: a
                    // step of 0.01 along the normal is mapped and the difference multiplied by
                    // 100.
                    Point q = c.map({ v.x + v.nx * 0.01, v.y + v.ny * 0.01 });
                    d = { (q.x - p.x) * 100, (q.y - p.y) * 100 };
                } else {
                    d = { c.matrix.a * v.nx + c.matrix.c * v.ny, c.matrix.b * v.nx + c.matrix.d * v.ny };
                }
                double len = std::sqrt(d.x * d.x + d.y * d.y);
                // A transform that squashes the normal to nothing gives no direction; the vertex
                // then stays put and the division by zero is avoided.
                if (len > 1e-9) {
                    // Scales the mapped normal back to the rim width times the normal's own
                    // length. Normal (1, 0) at scale 4 maps to length 4, k is 1 * 0.5 / 4 = 0.125,
                    // and the vertex moves 0.5 pixels. Longer normals, as at a corner, move
                    // further in proportion.
                    double k = std::sqrt(double(v.nx) * v.nx + double(v.ny) * v.ny) * kFringe / len;
                    p = { p.x + d.x * k, p.y + d.y * k };
                }
            }
            SDL_Vertex& s = out[i];
            s.position = { float(p.x), float(p.y) };
            s.tex_coord = { v.u, v.v };
            std::uint32_t rgb = texture ? 0xFFFFFF : (std::uint32_t(v.r) << 16) | (std::uint32_t(v.g) << 8) | v.b;
            // Vertices mostly repeat one colour: convert it once.
            if (rgb != lastRgb || v.a != lastAlpha) {
                lastRgb = rgb;
                lastAlpha = v.a;
                // The tint was passed along when the ramp was fetched, so the vertex stays white
                // and carries alpha alone; applying the colour here too would count it twice.
                if (texture && tinted && !c.maskMode)
                    lastColor = { 255, 255, 255, channel(v.a * 255 * c.color.alphaMultiplier + c.color.alphaOffset) };
                else
                    lastColor = vertexColor(rgb, v.a, c);
            }
            s.color = lastColor;
            // Zero alpha at the outer side lets the colour fade out across the rim, which smooths
            // the edge.
            if (v.fringe)
                s.color.a = 0;
        }
        auto& idx = m_scratchIndices;
        idx.clear();
        for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
            int a = batch.indices[i], b = batch.indices[i + 1], d = batch.indices[i + 2];
            // Triangles with three transparent corners would change no pixel, so they are left out
            // of the batch.
            if (out[std::size_t(a)].color.a == 0 && out[std::size_t(b)].color.a == 0 && out[std::size_t(d)].color.a == 0)
                continue;
            idx.push_back(a);
            idx.push_back(b);
            idx.push_back(d);
        }
        for (auto& f : batch.fringes) {
            auto& p0 = out[std::size_t(f.inner0)];
            auto& p1 = out[std::size_t(f.inner1)];
            if (p0.color.a == 0 && p1.color.a == 0)
                continue;
            if (onPixelGrid(p0.position, p1.position))
                continue; // an edge between pixel rows or columns is already crisp
            // Two triangles form the strip between the inner edge and the rim: inner0, inner1,
            // outer1 and inner0, outer1, outer0.
            int q[6] = { f.inner0, f.inner1, f.outer1, f.inner0, f.outer1, f.outer0 };
            idx.insert(idx.end(), q, q + 6);
        }
        add(texture, out.data(), int(out.size()), idx.data(), int(idx.size()));
        if (keep) {
            placed.vertices[n] = out;
            placed.indices[n] = idx;
        }
    }
    // The key is written last, with the lists filled, and describes exactly the state they were
    // computed for.
    if (keep) {
        placed.valid = true;
        placed.matrix = c.matrix;
        placed.color = c.color;
        placed.maskMode = c.maskMode;
    }
}

// Draws a texture over a rectangle. Texture coordinates run linearly across a triangle, which
// would visibly bend a picture under perspective; cutting it in 8 x 8 cells (81 vertices, 128
// triangles) keeps the error small. Without a turn, one cell is exact.
void Renderer::texturedRect(const RenderTexture& texture, const Rectangle& local, const Rectangle& uv, SDL_Color color, const Context& c)
{
    int n = c.projective ? kProjectiveGrid : 1;
    auto& out = m_scratch;
    auto& idx = m_scratchIndices;
    out.clear();
    idx.clear();
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            double fx = double(i) / n, fy = double(j) / n;
            Point p = c.map({ local.x + local.width * fx, local.y + local.height * fy });
            out.push_back({ { float(p.x), float(p.y) }, color, { float(uv.x + uv.width * fx), float(uv.y + uv.height * fy) } });
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Corners of a cell in the row-by-row vertex list: a and b on its upper row, d and e
            // below them. For a single cell they are 0, 1, 2 and 3, giving the triangles 0, 1, 3
            // and 0, 3, 2.
            int a = j * (n + 1) + i, b = a + 1, d = a + n + 1, e = d + 1;
            int q[6] = { a, b, e, a, e, d };
            idx.insert(idx.end(), q, q + 6);
        }
    add(&texture, out.data(), int(out.size()), idx.data(), int(idx.size()));
}

// Draws a rectangle in one colour with hard edges. Four corners are enough even under a turn, as
// there is no texture to distort.
void Renderer::solidRect(const Rectangle& r, std::uint32_t rgb, double alpha, const Context& c)
{
    SDL_Color col = vertexColor(rgb, alpha, c);
    if (col.a == 0)
        return;
    Point pts[4] = { c.map({ r.x, r.y }), c.map({ r.right(), r.y }), c.map({ r.right(), r.bottom() }), c.map({ r.x, r.bottom() }) };
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = { { float(pts[i].x), float(pts[i].y) }, col, { 0, 0 } };
    int idx[6] = { 0, 1, 2, 0, 2, 3 };
    add(nullptr, v, 4, idx, 6);
}

void Renderer::drawBitmap(const Bitmap& bitmap, const Context& c)
{
    // A tint that a vertex colour cannot express is asked for with the picture itself; the
    // vertices then carry alpha alone.
    bool tinted = shiftsColours(c.color) && !c.maskMode;
    auto pic = m_cache.picture(bitmap.bitmapData(), tinted ? &c.color : nullptr);
    if (!pic)
        return;
    // At its own size a picture goes on whole pixels, texel for texel.
    bool exact = !c.projective && pixelAligned(c.matrix);
    Rectangle local { 0, 0, double(pic.width), double(pic.height) };
    // The correction is made in local units, which equal pixels here: with tx = 10.3 the local x
    // becomes -0.3 and the picture starts at pixel 10.
    if (exact) {
        local.x = std::round(c.matrix.tx) - c.matrix.tx;
        local.y = std::round(c.matrix.ty) - c.matrix.ty;
    }
    m_backend.setSmooth(pic, bitmap.smoothing() && !exact);
    SDL_Color col = tinted ? SDL_Color { 255, 255, 255, channel(255 * c.color.alphaMultiplier + c.color.alphaOffset) } : vertexColor(0xFFFFFF, 1, c);
    if (c.maskMode)
        col = { 255, 255, 255, 255 };
    if (col.a == 0)
        return;
    texturedRect(pic, local, { 0, 0, 1, 1 }, col, c);
}

// Draws one run of text from a cached texture, cut to the field's box. The baseline and x are in
// the field's own units.
void Renderer::drawText(const std::string& text, int size, bool bold, std::uint32_t rgb, double alpha, double x, double baseline,
    const Rectangle& box, const Context& c)
{
    // Text made of spaces leaves no mark, so no texture is made for it.
    if (text.empty() || text.find_first_not_of(' ') == std::string::npos)
        return;
    SDL_Color col = vertexColor(rgb, alpha, c);
    if (col.a == 0)
        return;
    // Glyphs are rendered at the size they have on the output, to stay sharp: size 12 at scale 1.5
    // gives 18 pixels. Beyond 400 the texture is stretched instead of growing further.
    int px = std::clamp(int(std::lround(size * c.scale())), 1, 400);
    auto* t = m_cache.text(text, px, bold);
    if (!t)
        return;
    double k = double(size) / px; // local units per texture pixel
    auto m = Font::metrics(px, bold);
    Rectangle local { x, baseline - m.ascent * k, t->texture.width * k, t->texture.height * k };
    // Glyphs drawn at their own size go on whole pixels, texel for texel.
    bool exact = !c.projective && pixelAligned(c.matrix, 1.0 / k);
    // The nudge is worked out in output pixels and multiplied by k to bring it back to local
    // units. Sizes that had to be rounded do not get here: size 12 at scale 1.3 uses 16 pixels,
    // and 16 / 12 is not 1.3.
    if (exact) {
        Point at = c.matrix.apply({ local.x, local.y });
        local.x += (std::round(at.x) - at.x) * k;
        local.y += (std::round(at.y) - at.y) * k;
    }
    m_backend.setSmooth(t->texture, !exact);
    Rectangle shown = local.intersected(box);
    if (shown.isEmpty())
        return;
    // The texture window shrinks along with the visible part, so text is cropped and not squeezed:
    // a run of 100 units in a box that shows 80 uses the left 0.8 of its texture.
    Rectangle uv { (shown.x - local.x) / local.width, (shown.y - local.y) / local.height, shown.width / local.width,
        shown.height / local.height };
    texturedRect(t->texture, shown, uv, col, c);
}

void Renderer::drawTextField(const TextField& field, const Context& c)
{
    double w = field.boxWidth(), h = field.boxHeight();
    Rectangle box { 0, 0, w, h };
    // Nothing of a text shows outside its box: a box wholly outside the clip (a row of a
    // long list scrolled out of its window) is neither laid out nor drawn into a texture.
    if (outsideClip(box, c))
        return;
    if (field.background())
        solidRect(box, field.backgroundColor(), 1, c);
    if (field.border() && w > 0 && h > 0) {
        auto bc = field.borderColor();
        solidRect({ 0, 0, w, 1 }, bc, 1, c);
        solidRect({ 0, h - 1, w, 1 }, bc, 1, c);
        // The side lines leave out the corners that the top and bottom lines have painted; a
        // translucent border would otherwise be darker there.
        solidRect({ 0, 1, 1, h - 2 }, bc, 1, c);
        solidRect({ w - 1, 1, 1, h - 2 }, bc, 1, c);
    }
    const auto& fmt = field.defaultTextFormat();
    double avail = w - 2 * TextField::kGutter;
    // Left edge of a line for the field's alignment. With 100 units available and a line of 40,
    // centred text starts 30 past the gutter and right-aligned text 60.
    auto lineX = [&](double lineWidth) {
        switch (fmt.align) {
        case TextFormat::Align::Center: return TextField::kGutter + (avail - lineWidth) / 2;
        case TextFormat::Align::Right: return TextField::kGutter + avail - lineWidth;
        default: return TextField::kGutter;
        }
    };
    bool focused = field.type() == TextField::Type::Input && field.stage() && field.stage()->focus() == &field;

    // An empty field shows its placeholder at half opacity, and with focus a caret where a line of
    // width 0 would start.
    if (field.text().empty()) {
        if (!field.placeholder().empty()) {
            auto m = Font::metrics(fmt.size, fmt.bold);
            double width = Font::measure(field.placeholder(), fmt.size, fmt.bold);
            drawText(field.placeholder(), fmt.size, fmt.bold, fmt.color, 0.5, lineX(width), TextField::kGutter + m.ascent, box, c);
        }
        if (focused) {
            auto m = Font::metrics(fmt.size, fmt.bold);
            solidRect({ lineX(0), TextField::kGutter, 1, double(m.ascent + m.descent) }, fmt.color, 1, c);
        }
        return;
    }

    const auto& lines = field.lines();
    if (lines.empty())
        return;
    // scrollV counts from 1, so it is clamped to the existing lines and reduced by one to serve as
    // an index.
    std::size_t first = std::size_t(std::clamp(field.scrollV(), 1, int(lines.size())) - 1);
    // Subtracting the first shown line's position brings that line up to the gutter; the others
    // follow with their spacing unchanged.
    double top = lines[first].y;
    for (std::size_t i = first; i < lines.size(); ++i) {
        auto& line = lines[i];
        double ly = TextField::kGutter + line.y - top;
        // Whole lines only, as the field counts them shown (bottomScrollV): a line that the
        // box would cut is left for scrolling, never drawn in half.
        if (i > first && line.y - top + line.height > h - 2 * TextField::kGutter + 0.5)
            break;
        double lx = lineX(line.width);
        for (auto& seg : line.segments)
            drawText(seg.text, seg.size, seg.bold, seg.color, 1, lx + seg.x, ly + line.ascent, box, c);
    }

    if (focused) {
        std::size_t caret = field.caretIndex();
        std::size_t at = first;
        // The caret belongs to the last line that starts at or before it. If that line is scrolled
        // off above, no caret is drawn.
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].start <= caret)
                at = i;
        if (at < first)
            return;
        auto& line = lines[at];
        double lx = lineX(line.width);
        // The caret and line starts are byte offsets, while the segments are walked in characters.
        // A line starting at byte 10 with the caret at 14 has 4 bytes before it, which is 2
        // characters if both take two bytes.
        std::size_t chars = charCount(std::string_view(field.text()).substr(line.start, caret - std::min(caret, line.start)));
        double cx = lx;
        for (auto& seg : line.segments) {
            std::size_t n = charCount(seg.text);
            // The caret lies in the first segment that holds the remaining characters. With
            // segments of 5 and 4 characters and the caret after 7, the first uses up 5 and the x
            // position is measured 2 characters into the second. Past the last segment the caret
            // stays at its end.
            if (chars <= n) {
                cx = lx + seg.x + Font::measure(firstChars(seg.text, chars), seg.size, seg.bold);
                chars = 0;
                break;
            }
            chars -= n;
            cx = lx + seg.x + seg.width;
        }
        double ly = TextField::kGutter + line.y - top;
        solidRect({ cx, ly, 1, line.height - fmt.leading }, fmt.color, 1, c);
    }
}

namespace {

// Folds a value into a running hash. The current hash takes part in the step, so the order of the
// values matters as well as the values.
void mix(std::uint64_t& h, std::uint64_t v)
{
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}

void mix(std::uint64_t& h, double v)
{
    std::uint64_t bits = 0;
    // Hashes the exact bits of the number; two values that compare equal but differ in bits, such
    // as 0 and -0, merely cause a redraw.
    std::memcpy(&bits, &v, sizeof bits);
    mix(h, bits);
}

void mix(std::uint64_t& h, const Matrix& m)
{
    for (double v : { m.a, m.b, m.c, m.d, m.tx, m.ty })
        mix(h, v);
}

// Count and kind are mixed in along with the settings, so that filters of different kinds with the
// same numbers stay apart. A setting that affects the picture has to be included here, or
// drawCached would go on showing the old texture.
void mix(std::uint64_t& h, const FilterList& filters)
{
    mix(h, std::uint64_t(filters.size()));
    for (auto& f : filters) {
        mix(h, std::uint64_t(f.index()));
        if (auto* m = std::get_if<ColorMatrixFilter>(&f)) {
            for (double v : m->matrix)
                mix(h, v);
        } else if (auto* g = std::get_if<GlowFilter>(&f)) {
            for (double v : { g->alpha, g->blurX, g->blurY, g->strength })
                mix(h, v);
            // Packs the small fields into one number without overlap: knockout in bit 0, inner in
            // bit 1, quality in bits 2 to 7 and the colour above. Colour 0xFF0000 with quality 1
            // and inner set gives 0xFF000006.
            mix(h, (std::uint64_t(g->color) << 8) | (std::uint64_t(g->quality & 0x3F) << 2) | (g->inner ? 2u : 0u) | (g->knockout ? 1u : 0u));
        } else if (auto* b = std::get_if<BlurFilter>(&f)) {
            mix(h, b->blurX);
            mix(h, b->blurY);
            mix(h, std::uint64_t(b->quality));
        }
    }
}

void mix(std::uint64_t& h, const ColorTransform& ct)
{
    for (double v : { ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier, ct.redOffset, ct.greenOffset,
             ct.blueOffset, ct.alphaOffset })
        mix(h, v);
}

}

// Condenses what a subtree looks like into one number, which drawCached compares from frame to
// frame. Anything that alters the drawn pixels has to be mixed in here. With ownPlace false, the
// top object's translation is left out so that a pure move keeps the signature; the objects below
// are hashed with theirs.
std::uint64_t Renderer::subtreeSignature(const DisplayObject& o, bool ownPlace)
{
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(&o);
    mix(h, std::uint64_t(o.visible()));
    // Nothing inside a hidden object shows, so changes in there need no new texture.
    if (!o.visible())
        return h;
    Matrix local = o.localMatrix();
    if (!ownPlace)
        local.tx = local.ty = 0;
    mix(h, local);
    mix(h, o.alpha());
    mix(h, o.rotationY());
    mix(h, o.colorTransform());
    mix(h, o.filters());
    if (auto& mask = o.mask()) {
        mix(h, subtreeSignature(*mask));
        // The mask may hang elsewhere in the tree, where its parents can move it, so its full
        // matrix counts and not just its local one.
        mix(h, mask->concatenatedMatrix());
    }
    if (auto* shape = dynamic_cast<const Shape*>(&o))
        mix(h, shape->graphics().version());
    if (auto* sprite = dynamic_cast<const Sprite*>(&o))
        if (auto* g = sprite->graphicsOrNull())
            mix(h, g->version());
    if (auto* field = dynamic_cast<const TextField*>(&o))
        mix(h, field->version());
    if (auto* bitmap = dynamic_cast<const Bitmap*>(&o)) {
        // A picture is told apart by the address of its data, not by its pixels.
        mix(h, std::uint64_t(reinterpret_cast<std::uintptr_t>(bitmap->bitmapData().get())));
        mix(h, std::uint64_t(bitmap->smoothing()));
    }
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        mix(h, std::uint64_t(container->numChildren()));
        for (auto& child : container->children())
            mix(h, subtreeSignature(*child));
    }
    return h;
}

// Works out which output rectangle a layer needs: the object's bounds widened by the filter
// margin, then cut to the mask's bounds with one pixel to spare. The result may reach past the
// output; callers cut it. Bounds that are not finite give no rectangle.
std::optional<Rectangle> Renderer::layerBounds(const DisplayObject& o, const Context& c, const DisplayObject* mask, double viewScale) const
{
    double pad = filterPadding(o.filters(), viewScale);
    Rectangle bounds = transformBounds(c.view, o.getBounds(nullptr));
    bounds = { bounds.x - pad, bounds.y - pad, bounds.width + 2 * pad, bounds.height + 2 * pad };
    if (mask) {
        Rectangle m = transformBounds(c.view, mask->getBounds(nullptr));
        bounds = bounds.intersected({ m.x - 1, m.y - 1, m.width + 2, m.height + 2 });
    }
    if (!std::isfinite(bounds.x) || !std::isfinite(bounds.y) || !std::isfinite(bounds.width) || !std::isfinite(bounds.height))
        return std::nullopt;
    return bounds;
}

// Draws an object into an off-screen layer of the given area and returns its pixels with mask,
// filters and colour applied, in that order. The clip stack and output size are replaced meanwhile
// and put back whether or not it succeeds.
bool Renderer::renderLayer(const DisplayObject& o, const Context& c, const DisplayObject* mask, const SDL_Rect& area, double viewScale,
    LayerPixels& out)
{
    // Pending triangles belong to the current target and would otherwise end up in the layer.
    flush();
    ++m_stats.layers;
    auto savedClips = std::move(m_clips);
    int savedW = m_outputWidth, savedH = m_outputHeight;
    auto enter = [&] {
        if (!m_backend.beginLayer(area.w, area.h))
            return false;
        m_outputWidth = area.w;
        m_outputHeight = area.h;
        m_clips.assign(1, SDL_Rect { 0, 0, area.w, area.h });
        applyClip();
        return true;
    };
    auto leave = [&](LayerPixels& pixels) {
        // The layer's last triangles have to be drawn before its pixels are read back.
        flush();
        m_backend.endLayer(pixels);
    };

    // The colour is applied after the filters, on the whole layer.
    Matrix shift = Matrix::translation(-area.x, -area.y);
    Context inner = c;
    // The layer starts at the corner of the area, so the matrices that lead to the output are
    // shifted alike: with area.x = 100, what would land at 130 goes to 30.
    inner.matrix = shift * c.matrix;
    inner.view = shift * c.view;
    inner.aboveTurn = shift * c.aboveTurn;
    inner.color = {};
    bool ok = enter();
    if (ok) {
        // Calls drawContent, not drawNode, because the latter would see the same filters or mask
        // and start another layer for the same object.
        drawContent(o, inner);
        leave(out);
    }
    // The mask is drawn into a second layer of the same size under the same shifted view, so its
    // coverage lines up with the object pixel for pixel.
    if (ok && mask) {
        ok = enter();
        if (ok) {
            Context mc = contextFor(mask->parent(), inner.view);
            mc.maskMode = true;
            drawNode(*mask, mc);
            LayerPixels coverage;
            leave(coverage);
            out.applyMask(coverage.argb);
        }
    }
    m_clips = std::move(savedClips);
    m_outputWidth = savedW;
    m_outputHeight = savedH;
    applyClip();
    if (!ok || out.argb.empty())
        return false;
    // Alpha is divided out of the colours before the filters and the colour transform work on
    // them. Filters run in list order, each on the result of the one before.
    out.unpremultiply();
    for (auto& f : o.filters())
        out.applyFilter(f, viewScale);
    out.applyColorTransform(c.color);
    return true;
}

// Draws a subtree from a kept texture, making it anew when its signature changed. True means the
// object is dealt with, even if nothing of it shows; false leaves the drawing to the caller.
bool Renderer::drawCached(const DisplayObject& o, const Context& c, const DisplayObject* mask)
{
    // Everything the drawn pixels depend on, their place aside, and then with their place.
    // While the second holds, the kept texture goes back where it was without working out
    // bounds again; a move alone (the subtree wholly on the output, no mask from elsewhere)
    // puts it back shifted to the nearest whole pixel.
    std::uint64_t signature = subtreeSignature(o, false);
    // Scale and rotation belong to the content, as the texture is made for them; translation is
    // added further down, for the second signature.
    for (double v : { c.matrix.a, c.matrix.b, c.matrix.c, c.matrix.d, c.view.a, c.view.b, c.view.c, c.view.d })
        mix(signature, v);
    mix(signature, c.color);
    // The texture is cut to the output, so a change of output size calls for a new one.
    mix(signature, (std::uint64_t(std::uint32_t(m_outputWidth)) << 32) | std::uint32_t(m_outputHeight));
    if (mask)
        mix(signature, subtreeSignature(*mask));
    std::uint64_t placed = signature;
    mix(placed, c.matrix);
    mix(placed, c.view);
    std::uint64_t frame = m_cache.frame();

    // The entry is looked up again after drawing: objects kept inside this one add
    // entries meanwhile.
    SDL_Rect area {};
    bool fresh = false;
    {
        auto& kept = m_bitmaps[&o];
        auto alive = kept.owner.lock();
        // The map is keyed by address, and a new object may be created where an old one was freed.
        // The weak pointer shows that, and the old texture is dropped.
        if (!alive || alive.get() != &o) {
            m_backend.destroyTexture(kept.texture);
            kept = {};
            kept.owner = o.weak_from_this();
        }
        kept.lastUsed = frame;
        // Something that changes frame after frame (an animation inside) is cheaper drawn
        // directly: it is kept again once it has been still for a while.
        if (kept.seenFrame != frame || !kept.seen) {
            // A pure move is no change for a movable entry, since its texture can simply be put
            // elsewhere.
            bool changed = kept.seen && (signature != kept.seenSignature || (placed != kept.seenPlaced && !kept.movable));
            if (changed) {
                // A still frame does not lower busy, so two changes with fewer than 15 still
                // frames between them are enough for direct drawing. From then on the calm count
                // starts at 0 after each change, and on the 15th still frame busy returns to 0 and
                // the texture is used again.
                ++kept.busy;
                kept.calm = 0;
            } else if (++kept.calm >= kCalmFrames) {
                kept.busy = 0;
            }
            kept.seen = true;
            kept.seenFrame = frame;
            kept.seenSignature = signature;
            kept.seenPlaced = placed;
        }
        if (kept.busy >= kBusyFrames)
            return false;

        fresh = (kept.texture || kept.empty) && kept.signature == signature;
        area = kept.area;
        if (fresh && kept.placedSignature != placed) {
            // The distance is taken from where the texture was made, not from the last frame, so
            // rounding errors do not add up. Made at x = 50 and now at 52.6, it is shifted by 3.
            double mx = c.matrix.tx - kept.origin.x, my = c.matrix.ty - kept.origin.y;
            fresh = kept.movable && !mask && std::isfinite(mx) && std::isfinite(my) && std::abs(mx) < 1e6 && std::abs(my) < 1e6;
            if (fresh) {
                area.x += int(std::round(mx));
                area.y += int(std::round(my));
                // Moved partly off the output, the subtree is drawn anew, cut to what shows.
                fresh = area.x >= 0 && area.y >= 0 && area.x + area.w <= m_outputWidth && area.y + area.h <= m_outputHeight;
            }
        }
        if (fresh && kept.empty)
            return true;
    }

    if (!fresh) {
        double viewScale = std::sqrt(std::abs(c.view.a * c.view.d - c.view.b * c.view.c));
        auto whole = layerBounds(o, c, mask, viewScale);
        Rectangle shown = whole ? whole->intersected({ 0, 0, double(m_outputWidth), double(m_outputHeight) }) : Rectangle {};
        if (shown.isEmpty()) {
            // Nothing of it is on the output: remembered as such.
            auto& entry = m_bitmaps[&o];
            m_backend.destroyTexture(entry.texture);
            entry.signature = signature;
            entry.placedSignature = placed;
            entry.empty = true;
            return true;
        }
        area = pixelArea(shown);
        // Larger areas are not kept as textures; the caller falls back to its other routes.
        if (area.w <= 0 || area.h <= 0 || area.w > 8192 || area.h > 8192)
            return false;
        // Drawn afresh at its place on the output, so the texture lands pixel for pixel.
        LayerPixels pixels;
        if (!renderLayer(o, c, mask, area, viewScale, pixels))
            return false;
        auto& entry = m_bitmaps[&o];
        m_backend.destroyTexture(entry.texture);
        entry.texture = m_backend.createTexture(pixels.width, pixels.height, pixels.argb.data());
        // Without a texture the entry is of no use, and leaving it out makes the next frame start
        // over.
        if (!entry.texture) {
            m_bitmaps.erase(&o);
            return false;
        }
        // The quad matches the texture in size and sits on whole pixels, so smoothing has nothing
        // to add.
        m_backend.setSmooth(entry.texture, false);
        entry.empty = false;
        entry.signature = signature;
        entry.placedSignature = placed;
        entry.origin = { c.matrix.tx, c.matrix.ty };
        // Only a whole subtree can be moved: a cut-off one would miss what comes in view.
        entry.movable = !mask && whole->x >= 0 && whole->y >= 0 && whole->right() <= m_outputWidth && whole->bottom() <= m_outputHeight;
        entry.area = area;
    }

    float x0 = float(area.x), y0 = float(area.y), x1 = float(area.x + area.w), y1 = float(area.y + area.h);
    // Colour and alpha are already in the texture's pixels, so white leaves them as they are.
    SDL_Color white { 255, 255, 255, 255 };
    SDL_Vertex quad[4] = { { { x0, y0 }, white, { 0, 0 } }, { { x1, y0 }, white, { 1, 0 } }, { { x1, y1 }, white, { 1, 1 } },
        { { x0, y1 }, white, { 0, 1 } } };
    int indices[6] = { 0, 1, 2, 0, 2, 3 };
    add(&m_bitmaps[&o].texture, quad, 4, indices, 6);
    return true;
}

// Builds a filtered or masked layer for one use, when drawCached could not serve: under a turn,
// while the content keeps changing, or after a failure there.
void Renderer::drawLayer(const DisplayObject& o, const Context& c, const DisplayObject* mask)
{
    double viewScale = std::sqrt(std::abs(c.view.a * c.view.d - c.view.b * c.view.c));
    auto whole = layerBounds(o, c, mask, viewScale);
    if (!whole)
        return;
    Rectangle shown = whole->intersected({ 0, 0, double(m_outputWidth), double(m_outputHeight) });
    if (shown.isEmpty())
        return;
    // Cut to the current clip as well, which drawCached does not do: these pixels are not kept, so
    // parts hidden now need no work.
    SDL_Rect area = intersect(pixelArea(shown), m_clips.empty() ? SDL_Rect { 0, 0, m_outputWidth, m_outputHeight } : m_clips.back());
    if (area.w <= 0 || area.h <= 0 || area.w > 8192 || area.h > 8192)
        return;
    LayerPixels layer;
    if (!renderLayer(o, c, mask, area, viewScale, layer) || layer.blank())
        return;
    // Goes past the batch. Order is kept because renderLayer has flushed everything that came
    // before.
    m_backend.drawPixels(layer, area.x, area.y);
}

}
