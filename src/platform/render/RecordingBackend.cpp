/*
 * Turns a frame's drawing calls into a list of commands and redraws only the tiles where that list
 * differs from the previous frame's. Between beginFrame and endFrame, record clips, hashes and
 * stores each command. endFrame marks the tiles under commands that are new, gone or reordered,
 * joins them into rectangles, blackens those and replays the commands that overlap them. Vertices,
 * indices and layer pixels sit in per-frame arrays that commands refer to by index, so these must
 * stay intact until the replay is over. While a layer is open, drawing calls skip the recording.
 */
#include "platform/render/RecordingBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Tile side in output pixels. Damage is rounded out to whole tiles: one pixel at (40, 10) marks
// the tile covering x 32 to 63 and y 0 to 31.
constexpr int kTile = 32;
// Past this share of the tiles the frame is drawn whole: one pass over the drawings.
constexpr double kWholeShare = 0.6;

// A running hash that depends on the order of what is added. Commands with equal hashes are taken
// to draw the same pixels with no further comparison, so anything that affects a command's pixels
// has to be added.
struct Hash {
    std::uint64_t h { 0x9E3779B97F4A7C15ull };
    void add(std::uint64_t v)
    {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    void bytes(const void* data, std::size_t n)
    {
        auto* p = static_cast<const std::uint8_t*>(data);
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t v;
            std::memcpy(&v, p + i, 8);
            add(v);
        }
        // The tail starts from the length, so trailing zero bytes still count: three bytes 1, 2, 3
        // give 0x03010203.
        std::uint64_t rest = n;
        for (; i < n; ++i)
            rest = (rest << 8) | p[i];
        add(rest);
    }
    void rect(const SDL_Rect& r)
    {
        // The casts to uint32_t keep a negative y from sign-extending over the half that holds x.
        add((std::uint64_t(std::uint32_t(r.x)) << 32) | std::uint32_t(r.y));
        add((std::uint64_t(std::uint32_t(r.w)) << 32) | std::uint32_t(r.h));
    }
};

// Rectangles that do not meet give a zero width or height, not a negative one; x and y mean
// nothing then.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b)
{
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return { x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0) };
}

bool empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// Sharing an edge is not overlapping: { 0, 0, 32, 32 } and { 32, 0, 32, 32 } give false.
bool overlaps(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The whole pixels a box of output coordinates may touch, a pixel to spare on each side.
SDL_Rect pixelsAround(float x0, float y0, float x1, float y1)
{
    // Clamped before the cast, since converting a float outside int's range is undefined.
    auto edge = [](float v) { return int(std::clamp(v, -1e6f, 1e6f)); };
    // For x from 10.2 to 20.5, l is 10 - 1 = 9 and r is 21 + 1 = 22, a width of 13.
    int l = edge(std::floor(x0)) - 1, t = edge(std::floor(y0)) - 1;
    int r = edge(std::ceil(x1)) + 1, b = edge(std::ceil(y1)) + 1;
    return { l, t, std::max(0, r - l), std::max(0, b - t) };
}

}

RecordingBackend::RecordingBackend(SoftwareBackend& target)
    : m_target(target)
{
    m_target.targetSize(m_width, m_height);
    m_clip = { 0, 0, m_width, m_height };
}

void RecordingBackend::targetSize(int& width, int& height) { m_target.targetSize(width, height); }

// Has to come before a frame's first drawing, since endFrame leaves the old commands in place. The
// size is read again here, and a change makes endFrame draw everything. m_last is kept for the
// comparison.
void RecordingBackend::beginFrame()
{
    m_target.targetSize(m_width, m_height);
    m_clip = { 0, 0, m_width, m_height };
    m_commands.clear();
    m_vertices.clear();
    m_indices.clear();
    m_layers.clear();
}

void RecordingBackend::record(Command c)
{
    c.bounds = intersect(c.bounds, c.kind == Kind::Clear ? SDL_Rect { 0, 0, m_width, m_height } : c.clip);
    // Vertices or layer pixels already appended for a dropped command stay unused until beginFrame
    // clears them.
    if (empty(c.bounds))
        return;
    Hash h;
    h.add(std::uint64_t(c.kind) | (std::uint64_t(c.smooth) << 8));
    h.rect(c.clip);
    switch (c.kind) {
    case Kind::Clear: h.add(c.argb); break;
    case Kind::Fill:
        h.bytes(&c.rect, sizeof c.rect);
        h.bytes(&c.color, sizeof c.color);
        break;
    case Kind::Triangles:
        // The serial stands in for the texture's pixels, which are not hashed; untextured
        // triangles add 0.
        h.add(c.texture ? c.texture->serial : 0);
        h.bytes(&m_vertices[c.firstVertex], c.vertexCount * sizeof(SDL_Vertex));
        h.bytes(&m_indices[c.firstIndex], c.indexCount * sizeof(int));
        break;
    case Kind::Pixels: {
        auto& p = m_layers[c.layer];
        h.add((std::uint64_t(std::uint32_t(c.x)) << 32) | std::uint32_t(c.y));
        h.add((std::uint64_t(std::uint32_t(p.width)) << 32) | std::uint32_t(p.height));
        // The pixels themselves are hashed, so a layer rendered anew with the same result still
        // matches last frame's.
        h.bytes(p.argb.data(), p.argb.size() * sizeof(std::uint32_t));
        break;
    }
    }
    c.hash = h.h;
    m_commands.push_back(std::move(c));
}

void RecordingBackend::clear(std::uint32_t argb)
{
    // An open layer belongs to the target, so the call goes straight there and leaves no command
    // behind. The other drawing methods and setClip do the same.
    if (m_depth > 0)
        return m_target.clear(argb);
    Command c;
    c.kind = Kind::Clear;
    c.clip = { 0, 0, m_width, m_height };
    c.bounds = c.clip;
    c.argb = argb;
    record(std::move(c));
}

void RecordingBackend::fillRect(const SDL_FRect& rect, SDL_Color color)
{
    if (m_depth > 0)
        return m_target.fillRect(rect, color);
    if (color.a == 0)
        return;
    Command c;
    c.kind = Kind::Fill;
    c.clip = m_clip;
    c.rect = rect;
    c.color = color;
    c.bounds = pixelsAround(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h);
    record(std::move(c));
}

void RecordingBackend::setClip(const SDL_Rect* rect)
{
    if (m_depth > 0)
        return m_target.setClip(rect);
    // The clip is only remembered here and copied into later commands. One that lies off the
    // output becomes empty, and record then drops what is drawn under it.
    SDL_Rect full { 0, 0, m_width, m_height };
    m_clip = rect ? intersect(*rect, full) : full;
}

void RecordingBackend::drawTriangles(const RenderTexture* texture, const SDL_Vertex* v, int count, const int* idx, int indexCount)
{
    if (m_depth > 0)
        return m_target.drawTriangles(texture, v, count, idx, indexCount);
    if (count <= 0 || indexCount < 3 || (texture && !texture->software))
        return;
    Command c;
    c.kind = Kind::Triangles;
    c.clip = m_clip;
    if (texture) {
        c.texture = texture->software;
        // Smoothing is a flag on the shared texture and may change before the replay, so its
        // present value is kept with the command.
        c.smooth = c.texture->smooth;
    }
    float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
    bool finite = true;
    for (int i = 0; i < count; ++i) {
        float x = v[i].position.x, y = v[i].position.y;
        finite = finite && std::isfinite(x) && std::isfinite(y);
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    // A NaN or infinity leaves no usable box, so such a mesh is taken to touch its whole clip.
    c.bounds = finite ? pixelsAround(x0, y0, x1, y1) : m_clip;
    // Offsets rather than pointers, because the arrays may reallocate as later commands append.
    // Indices are copied unchanged and stay relative to firstVertex, which replay passes as the
    // base.
    c.firstVertex = m_vertices.size();
    c.vertexCount = std::size_t(count);
    c.firstIndex = m_indices.size();
    c.indexCount = std::size_t(indexCount);
    m_vertices.insert(m_vertices.end(), v, v + count);
    m_indices.insert(m_indices.end(), idx, idx + indexCount);
    record(std::move(c));
}

bool RecordingBackend::beginLayer(int width, int height)
{
    // The depth rises only on success, so a false return must not be followed by an endLayer: that
    // would close the layer around it.
    if (!m_target.beginLayer(width, height))
        return false;
    ++m_depth;
    return true;
}

void RecordingBackend::endLayer(LayerPixels& out)
{
    if (m_depth == 0)
        return;
    m_target.endLayer(out);
    --m_depth;
}

void RecordingBackend::drawPixels(const LayerPixels& pixels, int x, int y)
{
    if (m_depth > 0)
        return m_target.drawPixels(pixels, x, y);
    Command c;
    c.kind = Kind::Pixels;
    c.clip = m_clip;
    c.x = x;
    c.y = y;
    // Pixels land on whole coordinates, so these bounds need no spare pixel.
    c.bounds = { x, y, pixels.width, pixels.height };
    // The index the copy is about to get, hence read before the push.
    c.layer = m_layers.size();
    m_layers.push_back(pixels);
    record(std::move(c));
}

RenderTexture RecordingBackend::createTexture(int width, int height, const std::uint32_t* argb)
{
    return m_target.createTexture(width, height, argb);
}

void RecordingBackend::destroyTexture(RenderTexture& texture) { m_target.destroyTexture(texture); }

void RecordingBackend::setSmooth(const RenderTexture& texture, bool smooth) { m_target.setSmooth(texture, smooth); }

// Marks the tiles a rectangle touches. m_tiles must already be sized for this frame; the cut to
// the output keeps the indices inside it.
void RecordingBackend::damage(const SDL_Rect& given)
{
    SDL_Rect r = intersect(given, { 0, 0, m_width, m_height });
    if (empty(r))
        return;
    // The last tile is that of the last pixel inside, hence the - 1: x = 30 and w = 34 end at
    // pixel 63 and mark tiles 0 and 1, not 2.
    for (int ty = r.y / kTile; ty <= (r.y + r.h - 1) / kTile; ++ty)
        for (int tx = r.x / kTile; tx <= (r.x + r.w - 1) / kTile; ++tx)
            m_tiles[std::size_t(ty) * std::size_t(m_tilesX) + std::size_t(tx)] = 1;
}

// A drawing given a new position has a new hash, so it goes unpaired on both sides and both its
// old and new places are marked.
void RecordingBackend::collectDamage()
{
    // Pair each drawing with one of the last frame's of the same hash, in order.
    std::vector<std::pair<std::uint64_t, std::size_t>> now(m_commands.size()), before(m_last.size());
    for (std::size_t i = 0; i < m_commands.size(); ++i)
        now[i] = { m_commands[i].hash, i };
    for (std::size_t i = 0; i < m_last.size(); ++i)
        before[i] = { m_last[i].hash, i };
    // Equal hashes sort by index, so duplicates pair up in order: copies at 1 and 4 now and at 0
    // and 5 before become 1 with 0 and 4 with 5.
    std::sort(now.begin(), now.end());
    std::sort(before.begin(), before.end());
    constexpr std::size_t kNone = ~std::size_t(0);
    std::vector<std::size_t> partner(m_commands.size(), kNone);
    std::vector<bool> kept(m_last.size(), false);
    // A merge of the two sorted lists. Each match uses up one entry from both, so surplus copies
    // stay unpaired and count as new or gone.
    for (std::size_t a = 0, b = 0; a < now.size() && b < before.size();) {
        if (now[a].first < before[b].first) {
            ++a;
        } else if (before[b].first < now[a].first) {
            ++b;
        } else {
            partner[now[a].second] = before[b].second;
            kept[before[b].second] = true;
            ++a;
            ++b;
        }
    }
    for (std::size_t i = 0; i < m_last.size(); ++i)
        if (!kept[i])
            damage(m_last[i].bounds); // gone, or changed
    // Of the drawings in both frames, the longest run that kept its order stays; the
    // others moved among their neighbours and are drawn again.
    std::vector<std::size_t> order, tails, previous;
    for (std::size_t i = 0; i < m_commands.size(); ++i) {
        if (partner[i] == kNone) {
            damage(m_commands[i].bounds); // new, or changed
            continue;
        }
        order.push_back(i);
    }
    previous.assign(order.size(), kNone);
    // Finds the longest increasing run of partner indices. tails[n] ends the run of length n + 1
    // whose last partner is smallest. For partners 0, 3, 1, 2 the tails hold partners 0, then 0 3,
    // then 0 1, then 0 1 2, so the drawing paired with 3 is drawn again.
    for (std::size_t k = 0; k < order.size(); ++k) {
        std::size_t value = partner[order[k]];
        auto at = std::lower_bound(tails.begin(), tails.end(), value, [&](std::size_t t, std::size_t v) { return partner[order[t]] < v; });
        // Links to the end of the run one shorter; tails gets overwritten and cannot give the run
        // back by itself.
        if (at != tails.begin())
            previous[k] = *(at - 1);
        if (at == tails.end())
            tails.push_back(k);
        else
            *at = k;
    }
    std::vector<bool> stays(order.size(), false);
    // Walks the links back from the end of the longest run; with nothing paired it starts at kNone
    // and does no step.
    for (std::size_t k = tails.empty() ? kNone : tails.back(); k != kNone; k = previous[k])
        stays[k] = true;
    // Paired drawings have the same geometry and clip, so the present bounds cover the old place
    // too.
    for (std::size_t k = 0; k < order.size(); ++k)
        if (!stays[k])
            damage(m_commands[order[k]].bounds);
}

// Tiles 1 to 2 damaged in rows 0 and 1, and 1 to 3 in row 2, give a 64 x 64 rectangle at (32, 0)
// and a 96 x 32 one at (32, 64).
void RecordingBackend::tileRects()
{
    // Runs of damaged tiles along each row of tiles, joined with the same run below.
    struct Open {
        int from, to;
        SDL_Rect rect;
        bool continued;
    };
    std::vector<Open> open;
    // Tiles at the right and bottom may reach past the output, so the rectangle is cut when it
    // closes.
    auto close = [&](const Open& o) { m_rects.push_back(intersect(o.rect, { 0, 0, m_width, m_height })); };
    for (int ty = 0; ty < m_tilesY; ++ty) {
        for (auto& o : open)
            o.continued = false;
        std::vector<Open> next;
        for (int tx = 0; tx < m_tilesX;) {
            if (!m_tiles[std::size_t(ty) * std::size_t(m_tilesX) + std::size_t(tx)]) {
                ++tx;
                continue;
            }
            int from = tx;
            while (tx < m_tilesX && m_tiles[std::size_t(ty) * std::size_t(m_tilesX) + std::size_t(tx)])
                ++tx;
            // Both ends have to match, or the joined shape would not be a rectangle.
            auto same = std::find_if(open.begin(), open.end(), [&](const Open& o) { return o.from == from && o.to == tx; });
            if (same != open.end()) {
                // Marks the old entry so that it is not closed below; its grown copy lives on in
                // next.
                same->continued = true;
                same->rect.h += kTile;
                next.push_back(*same);
            } else {
                next.push_back({ from, tx, { from * kTile, ty * kTile, (tx - from) * kTile, kTile }, true });
            }
        }
        for (auto& o : open)
            if (!o.continued)
                close(o);
        open = std::move(next);
    }
    for (auto& o : open)
        close(o);
}

void RecordingBackend::replay(const Command& c, const SDL_Rect& limit)
{
    // Limit and clip are set anew for each call, since both can differ from one replay to the
    // next.
    m_target.setLimit(&limit);
    m_target.setClip(&c.clip);
    switch (c.kind) {
    case Kind::Clear: m_target.clear(c.argb); break;
    case Kind::Fill: m_target.fillRect(c.rect, c.color); break;
    case Kind::Triangles: {
        RenderTexture texture;
        if (c.texture) {
            c.texture->smooth = c.smooth;
            texture.software = c.texture;
            texture.width = c.texture->width;
            texture.height = c.texture->height;
        }
        m_target.drawTriangles(c.texture ? &texture : nullptr, &m_vertices[c.firstVertex], int(c.vertexCount), &m_indices[c.firstIndex],
            int(c.indexCount));
        break;
    }
    case Kind::Pixels: m_target.drawPixels(m_layers[c.layer], c.x, c.y); break;
    }
}

// The returned reference is to m_rects, which the next call overwrites.
const std::vector<SDL_Rect>& RecordingBackend::endFrame(bool whole)
{
    m_rects.clear();
    // Without a last frame of the same size there are no pixels to keep.
    whole = whole || !m_haveLast || m_lastWidth != m_width || m_lastHeight != m_height;
    if (!whole) {
        m_tilesX = (m_width + kTile - 1) / kTile;
        m_tilesY = (m_height + kTile - 1) / kTile;
        m_tiles.assign(std::size_t(m_tilesX) * std::size_t(m_tilesY), 0);
        collectDamage();
        auto damaged = std::count(m_tiles.begin(), m_tiles.end(), std::uint8_t(1));
        // A 640 x 480 output has 20 x 15 = 300 tiles, so 181 damaged ones are enough to draw it
        // whole.
        if (double(damaged) > kWholeShare * double(m_tiles.size()))
            whole = true;
        else
            tileRects();
    }
    if (whole && m_width > 0 && m_height > 0)
        m_rects.assign(1, SDL_Rect { 0, 0, m_width, m_height });

    // What a fresh output holds before a frame is drawn on it.
    for (auto& r : m_rects) {
        // Drawings blend over what is there, so last frame's pixels have to go first; otherwise a
        // translucent fill would build up from frame to frame.
        m_target.setLimit(&r);
        m_target.clear(0xFF000000);
    }
    for (auto& c : m_commands)
        for (auto& r : m_rects)
            if (overlaps(c.bounds, r))
                replay(c, r);
    // Lifted so that later direct drawing, such as into a layer, is not confined to the last
    // rectangle.
    m_target.setLimit(nullptr);
    m_target.setClip(nullptr);

    // Hashes and bounds are all the next comparison needs.
    m_last.resize(m_commands.size());
    for (std::size_t i = 0; i < m_commands.size(); ++i)
        m_last[i] = { m_commands[i].hash, m_commands[i].bounds };
    m_haveLast = true;
    m_lastWidth = m_width;
    m_lastHeight = m_height;
    // The pixels drawn with and the textures are not needed until the next frame records.
    for (auto& c : m_commands)
        c.texture.reset();
    return m_rects;
}

}
