/*
 * Turns paths made of straight-edged contours into triangles and soft edges. A fill is cut into
 * horizontal slabs at the heights of its points, and within a slab the edges are paired from left
 * to right into quads, which is the even-odd rule. A stroke becomes one quad per segment, with
 * mitred corners. Both then get a fringe along their outlines, fading from half alpha to zero,
 * whose outer vertices carry a direction rather than a moved position. Paths are handled in order
 * and batches keep that order, so later paths lie on top.
 */
#include "platform/render/Tessellator.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kEpsilon = 1e-9;

// One side of a filled area. fill() stores it with y0 above y1, so xAt() is asked for heights
// between the two: an edge from (0, 0) to (10, 20) gives 2.5 at y = 5.
struct Edge {
    double x0, y0, x1, y1;
    double xAt(double y) const { return y1 == y0 ? x0 : x0 + (x1 - x0) * (y - y0) / (y1 - y0); }
};

// A paint for one vertex: plain colour, or white modulating a gradient texture.
struct Paint {
    // Borrowed, so the style must outlive the Paint; stroke() keeps its own solid style alive for
    // that reason.
    const FillStyle* fill { nullptr };
    std::uint8_t r { 0 }, g { 0 }, b { 0 };
    double a { 1 };

    MeshVertex at(Point p) const
    {
        MeshVertex v;
        v.x = float(p.x);
        v.y = float(p.y);
        v.r = r;
        v.g = g;
        v.b = b;
        v.a = float(a);
        if (fill && fill->kind == FillStyle::Kind::Gradient) {
            auto uv = Tessellator::gradientCoordinate(fill->gradient, p);
            v.u = float(uv.x);
            v.v = float(uv.y);
        }
        return v;
    }
};

Paint paintOf(const FillStyle& f)
{
    Paint p;
    p.fill = &f;
    if (f.kind == FillStyle::Kind::Solid) {
        p.r = (f.color >> 16) & 0xFF;
        p.g = (f.color >> 8) & 0xFF;
        p.b = f.color & 0xFF;
        p.a = f.alpha;
    } else {
        p.r = p.g = p.b = 255;
        p.a = 1;
    }
    return p;
}

// Drops repeated points and the closing point that repeats the first.
std::vector<Point> cleaned(const std::vector<Point>& c, bool& closed)
{
    std::vector<Point> out;
    out.reserve(c.size());
    for (auto& p : c)
        if (out.empty() || std::abs(p.x - out.back().x) > kEpsilon || std::abs(p.y - out.back().y) > kEpsilon)
            out.push_back(p);
    // Set when the contour came back to its start: (0,0), (10,0), (10,10), (0,0) leaves three
    // points and closed = true. stroke() uses it to choose between a loop and two ends; fill()
    // joins the last point to the first either way.
    closed = false;
    if (out.size() > 2 && std::abs(out.front().x - out.back().x) <= kEpsilon && std::abs(out.front().y - out.back().y) <= kEpsilon) {
        out.pop_back();
        closed = true;
    }
    return out;
}

// Follows a ray from p towards +x and flips at each crossing, over all contours together, so a
// point in a hole counts as outside. The strict > on both ends counts a corner at exactly p.y once
// where the outline passes through, and rules out flat edges, so the division is never by zero.
bool insideEvenOdd(const std::vector<std::vector<Point>>& contours, Point p)
{
    bool in = false;
    for (auto& c : contours) {
        if (c.size() < 3)
            continue;
        for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
            if (((c[i].y > p.y) != (c[j].y > p.y)) && (p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x))
                in = !in;
    }
    return in;
}

Point unitNormal(Point a, Point b) // left of a->b in y-down space, pointing "outward" for clockwise
{
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::sqrt(dx * dx + dy * dy);
    if (len < kEpsilon)
        return { 0, 0 };
    // For (0,0) to (10,0) this is (0,-1), which is up on the screen.
    return { dy / len, -dx / len };
}

// The miter of two unit normals, no longer than `limit`.
Point miter(Point n1, Point n2, double limit = 2.0)
{
    double dot = n1.x * n2.x + n1.y * n2.y;
    // Dividing the sum by 1 + dot makes the result reach exactly 1 along each normal, so a stroke
    // keeps its width round a corner. Normals (0,-1) and (1,0) have dot 0 and give (1,-1), about
    // 1.41 long.
    double den = 1 + dot;
    Point m { n1.x + n2.x, n1.y + n2.y };
    // The normals point opposite ways, as where a line doubles back; the sum has no useful
    // direction, so the first normal stands in.
    if (den < 1e-6)
        return n1;
    m = { m.x / den, m.y / den };
    double len = std::sqrt(m.x * m.x + m.y * m.y);
    // With the default limit this shortens corners where the normals are more than 120 degrees
    // apart, which would otherwise grow into long spikes.
    if (len > limit)
        m = { m.x * limit / len, m.y * limit / len };
    return m;
}

// The corners must go round the quad in order, since it is split along a-c. Indices are offset by
// the vertices already in the batch.
void addQuad(MeshBatch& out, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d)
{
    int base = int(out.vertices.size());
    out.vertices.push_back(a);
    out.vertices.push_back(b);
    out.vertices.push_back(c);
    out.vertices.push_back(d);
    int idx[6] = { 0, 1, 2, 0, 2, 3 };
    for (int i : idx)
        out.indices.push_back(base + i);
}

// Fringe vertices along a closed or open outline: inner on the outline, outer pushed
// along `normals`.
void addFringe(MeshBatch& out, const std::vector<Point>& pts, const std::vector<Point>& normals, bool closed, const Paint& paint)
{
    std::size_t n = pts.size();
    if (n < 2)
        return;
    // Vertices alternate from here: point i has its inner vertex at base + 2i and its outer one
    // right after it.
    int base = int(out.vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto inner = paint.at(pts[i]);
        inner.a *= 0.5f; // the edge itself is half covered
        // The outer vertex stays at the same place as the inner one; nx and ny say which way it is
        // to be moved.
        auto outer = inner;
        outer.a = 0;
        outer.fringe = true;
        outer.nx = float(normals[i].x);
        outer.ny = float(normals[i].y);
        out.vertices.push_back(inner);
        out.vertices.push_back(outer);
    }
    std::size_t edges = closed ? n : n - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        // The modulo closes the loop: with four points, edge 3 runs from base + 6 back to base +
        // 0. An open outline stops one edge earlier and does not wrap.
        int a = base + int(2 * i), b = base + int(2 * ((i + 1) % n));
        out.fringes.push_back({ a, b, a + 1, b + 1 });
    }
}

// Fills between edges that must each span the whole of yt to yb. Sorted by x at the middle height,
// edges 0 and 1 bound one filled span, 2 and 3 the next. Where neighbours cross, the slab is split
// and each part sorts again at its own middle, which picks up the swapped order. At depth 32 the
// splitting stops and the slab is filled as it stands.
void fillSlab(std::vector<const Edge*>& active, double yt, double yb, const Paint& paint, MeshBatch& out, int depth)
{
    if (yb - yt < kEpsilon || active.size() < 2)
        return;
    double ym = (yt + yb) / 2;
    std::sort(active.begin(), active.end(), [ym](const Edge* a, const Edge* b) { return a->xAt(ym) < b->xAt(ym); });
    // Outlines that cross inside the slab: split it at the crossing.
    if (depth < 32) {
        for (std::size_t i = 0; i + 1 < active.size(); ++i) {
            auto* a = active[i];
            auto* b = active[i + 1];
            double dt = b->xAt(yt) - a->xAt(yt), db = b->xAt(yb) - a->xAt(yb);
            // The order is right at the middle, so a negative gap at the top or the bottom means a
            // crossing in between. The other gap is then positive, which keeps dt - db away from
            // zero.
            if (dt < -1e-7 || db < -1e-7) {
                // With gaps of -2 at the top and 6 at the bottom, t is -2 / -8 = 0.25; a slab from
                // 0 to 8 is split at 2.
                double t = dt / (dt - db); // where the gap closes
                double yc = yt + (yb - yt) * std::clamp(t, 0.0, 1.0);
                if (yc - yt > kEpsilon && yb - yc > kEpsilon) {
                    auto copy = active;
                    fillSlab(copy, yt, yc, paint, out, depth + 1);
                    fillSlab(active, yc, yb, paint, out, depth + 1);
                    return;
                }
            }
        }
    }
    for (std::size_t i = 0; i + 1 < active.size(); i += 2) {
        auto* l = active[i];
        auto* r = active[i + 1];
        double xlt = l->xAt(yt), xrt = r->xAt(yt), xlb = l->xAt(yb), xrb = r->xAt(yb);
        // Both ends must be empty to skip the pair: a span with width at one end is a triangle's
        // tip and still has area.
        if (xrt - xlt < kEpsilon && xrb - xlb < kEpsilon)
            continue;
        addQuad(out, paint.at({ xlt, yt }), paint.at({ xrt, yt }), paint.at({ xrb, yb }), paint.at({ xlb, yb }));
    }
}

}

Point Tessellator::gradientCoordinate(const GradientFill& g, Point p)
{
    double cx = g.box.x + g.box.width / 2, cy = g.box.y + g.box.height / 2;
    if (g.radial) {
        // A radial fill just stretches its box over the texture; the floor on the sizes keeps an
        // empty box from dividing by zero.
        double w = std::max(g.box.width, 1e-9), h = std::max(g.box.height, 1e-9);
        return { std::clamp((p.x - g.box.x) / w, 0.0, 1.0), std::clamp((p.y - g.box.y) / h, 0.0, 1.0) };
    }
    double ux = std::cos(g.rotation), uy = std::sin(g.rotation);
    // Half the box's extent along the gradient's direction, so that the ramp runs exactly from
    // corner to corner at any rotation. For a box 100 wide at x = 0 and rotation 0 it is 50, and x
    // = 25 gives t = (25 - 50) / 100 + 0.5 = 0.25.
    double half = std::max(std::abs(g.box.width / 2 * ux) + std::abs(g.box.height / 2 * uy), 1e-9);
    double t = ((p.x - cx) * ux + (p.y - cy) * uy) / (2 * half) + 0.5;
    // The ramp's rows are all alike; v still spans them so that SDL never sees a
    // zero-height source rectangle.
    double across = ((p.x - cx) * -uy + (p.y - cy) * ux) / (2 * std::max(std::abs(g.box.width / 2 * uy) + std::abs(g.box.height / 2 * ux), 1e-9)) + 0.5;
    return { std::clamp(t, 0.0, 1.0), std::clamp(across, 0.0, 1.0) };
}

void Tessellator::fill(const std::vector<std::vector<Point>>& contours, const FillStyle& style, MeshBatch& out)
{
    Paint paint = paintOf(style);
    std::vector<std::vector<Point>> rings;
    std::vector<Edge> edges;
    std::vector<double> ys;
    for (auto& raw : contours) {
        bool closed = false;
        auto c = cleaned(raw, closed);
        if (c.size() < 3)
            continue;
        for (std::size_t i = 0; i < c.size(); ++i) {
            Point a = c[i], b = c[(i + 1) % c.size()];
            // Taken for flat edges too, whose ends still mark where a slab starts or stops. The
            // flat edge itself is dropped next, as it bounds no span from the left or right.
            ys.push_back(a.y);
            if (std::abs(a.y - b.y) < kEpsilon)
                continue;
            // Stored top to bottom, which loses the direction of the contour; even-odd filling
            // does not need it.
            if (a.y < b.y)
                edges.push_back({ a.x, a.y, b.x, b.y });
            else
                edges.push_back({ b.x, b.y, a.x, a.y });
        }
        rings.push_back(std::move(c));
    }
    if (edges.empty())
        return;
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end(), [](double a, double b) { return b - a < kEpsilon; }), ys.end());
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    // Points into `edges`, which must not grow or be reordered from here on.
    std::vector<const Edge*> active;
    std::size_t next = 0;
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
        double yt = ys[k], yb = ys[k + 1];
        // Edges that ended at or above the slab's top leave before those starting there join, so
        // two edges meeting at a corner are not both counted below it. As `edges` is sorted by
        // top, `next` passes over it once.
        active.erase(std::remove_if(active.begin(), active.end(), [yt](const Edge* e) { return e->y1 <= yt + kEpsilon; }), active.end());
        while (next < edges.size() && edges[next].y0 <= yt + kEpsilon)
            active.push_back(&edges[next++]);
        auto slab = active;
        // fillSlab() reads each edge at both yt and yb, so one that ends short of yb is left out.
        slab.erase(std::remove_if(slab.begin(), slab.end(), [yb](const Edge* e) { return e->y1 < yb - kEpsilon; }), slab.end());
        fillSlab(slab, yt, yb, paint, out, 0);
    }

    // The fringe goes on the side of each outline away from the filled area.
    for (auto& ring : rings) {
        // Contours may run either way round, so the outer side is found by a test: step a little
        // off the middle of the longest edge and see whether that point is filled. If it is, all
        // of the ring's normals are flipped. Testing against all rings makes a hole's fringe point
        // into the hole.
        std::size_t n = ring.size();
        std::size_t longest = 0;
        double best = -1;
        for (std::size_t i = 0; i < n; ++i) {
            auto a = ring[i], b = ring[(i + 1) % n];
            double d = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
            if (d > best) {
                best = d;
                longest = i;
            }
        }
        Point a = ring[longest], b = ring[(longest + 1) % n];
        Point nrm = unitNormal(a, b);
        // At most a thousandth of the edge's length, so that on a tiny shape the step does not
        // jump across to the far side.
        double probe = std::min(1e-3, std::sqrt(best) * 1e-3);
        Point mid { (a.x + b.x) / 2 + nrm.x * probe, (a.y + b.y) / 2 + nrm.y * probe };
        double sign = insideEvenOdd(rings, mid) ? -1 : 1;
        std::vector<Point> edgeNormals(n), normals(n);
        for (std::size_t i = 0; i < n; ++i) {
            auto en = unitNormal(ring[i], ring[(i + 1) % n]);
            edgeNormals[i] = { en.x * sign, en.y * sign };
        }
        // Edge i starts at point i, so the corner there lies between edge i - 1 and edge i.
        for (std::size_t i = 0; i < n; ++i)
            normals[i] = miter(edgeNormals[(i + n - 1) % n], edgeNormals[i]);
        addFringe(out, ring, normals, true, paint);
    }
}

void Tessellator::stroke(const std::vector<std::vector<Point>>& contours, const LineStyle& style, MeshBatch& out)
{
    FillStyle solid;
    solid.kind = FillStyle::Kind::Solid;
    solid.color = style.color;
    solid.alpha = style.alpha;
    Paint paint = paintOf(solid);
    // A thickness of zero or less is drawn one unit wide.
    double hw = (style.thickness > 0 ? style.thickness : 1.0) / 2;
    for (auto& raw : contours) {
        bool closed = false;
        auto c = cleaned(raw, closed);
        std::size_t n = c.size();
        if (n < 2)
            continue;
        std::size_t segs = closed ? n : n - 1;
        std::vector<Point> segNormals(segs);
        for (std::size_t i = 0; i < segs; ++i)
            segNormals[i] = unitNormal(c[i], c[(i + 1) % n]);
        std::vector<Point> m(n);
        for (std::size_t i = 0; i < n; ++i) {
            // An open line's two ends take the normal of their single segment, so the stroke is
            // cut off square at the end points.
            if (!closed && i == 0)
                m[i] = segNormals[0];
            else if (!closed && i == n - 1)
                m[i] = segNormals[segs - 1];
            else
                m[i] = miter(segNormals[(i + segs - 1) % segs], segNormals[i % segs]);
        }
        std::vector<Point> left(n), right(n), negative(n);
        for (std::size_t i = 0; i < n; ++i) {
            // For thickness 4 along (0,0) to (10,0), the normal (0,-1) puts the left side at y =
            // -2 and the right side at y = 2.
            left[i] = { c[i].x + m[i].x * hw, c[i].y + m[i].y * hw };
            right[i] = { c[i].x - m[i].x * hw, c[i].y - m[i].y * hw };
            negative[i] = { -m[i].x, -m[i].y };
        }
        // Neighbouring quads use the same mitred points at their joint, so they meet without a gap
        // on the outside of the bend.
        for (std::size_t i = 0; i < segs; ++i) {
            std::size_t j = (i + 1) % n;
            addQuad(out, paint.at(left[i]), paint.at(left[j]), paint.at(right[j]), paint.at(right[i]));
        }
        // Each side fades away from the centre line, hence the negated normals for the right one.
        // The cut ends of an open line get no fringe.
        addFringe(out, left, m, closed, paint);
        addFringe(out, right, negative, closed, paint);
    }
}

std::vector<Point> Tessellator::simplify(const std::vector<Point>& pts, double tolerance)
{
    if (tolerance <= 0 || pts.size() < 4)
        return pts;
    std::vector<Point> out;
    out.reserve(pts.size());
    out.push_back(pts.front());
    // The last point kept. Points after it are dropped for as long as one straight line from it
    // passes within tolerance of them all. With tolerance 0.25, (0,0), (5,0.1), (10,0), (10,10)
    // loses its second point, 0.1 off the line; (10,0) stays, because a line on to (10,10) would
    // pass about 3.5 from (5,0.1).
    std::size_t anchor = 0;
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
        // Can the points from anchor+1 to i go, with a straight line from anchor to i+1?
        Point a = pts[anchor], b = pts[i + 1];
        double dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
        // When the next point falls back on the anchor there is no line to measure against, so
        // point i is kept.
        bool fits = len > kEpsilon;
        for (std::size_t k = anchor + 1; fits && k <= i; ++k) {
            double d = std::abs((pts[k].x - a.x) * dy - (pts[k].y - a.y) * dx) / len;
            fits = d <= tolerance;
        }
        if (!fits) {
            out.push_back(pts[i]);
            anchor = i;
        }
    }
    out.push_back(pts.back());
    return out;
}

GraphicsMesh Tessellator::tessellate(const Graphics& graphics, double tolerance)
{
    GraphicsMesh mesh;
    // Solid fills and strokes share the last batch unless that one holds a gradient; adding to an
    // earlier batch would change what covers what. Solid, solid, gradient, solid gives three
    // batches. The reference is good until the next batch is added, so it is fetched anew for each
    // use.
    auto plain = [&]() -> MeshBatch& {
        if (mesh.batches.empty() || mesh.batches.back().gradient >= 0)
            mesh.batches.emplace_back();
        return mesh.batches.back();
    };
    std::vector<std::vector<Point>> simplified;
    for (auto& path : graphics.paths()) {
        if (path.contours.empty())
            continue;
        const std::vector<std::vector<Point>>* contours = &path.contours;
        if (tolerance > 0) {
            simplified.clear();
            for (auto& c : path.contours)
                simplified.push_back(simplify(c, tolerance));
            contours = &simplified;
        }
        // The fill goes in before the line, so that a path's outline covers its own edge. A
        // gradient without colours adds no fill, but the line is still drawn.
        if (path.fill.kind == FillStyle::Kind::Solid) {
            fill(*contours, path.fill, plain());
        } else if (path.fill.kind == FillStyle::Kind::Gradient && !path.fill.gradient.colors.empty()) {
            mesh.gradients.push_back(path.fill.gradient);
            MeshBatch batch;
            // An index into the mesh's own copies of the gradients, so the mesh does not point
            // back into the Graphics.
            batch.gradient = int(mesh.gradients.size() - 1);
            fill(*contours, path.fill, batch);
            mesh.batches.push_back(std::move(batch));
        }
        if (path.line.active && path.line.alpha > 0)
            stroke(*contours, path.line, plain());
    }
    return mesh;
}

}
