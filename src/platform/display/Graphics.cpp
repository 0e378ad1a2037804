/*
 * Records drawing calls as flattened contours and answers bounds and hit queries from them;
 * gradients also compute their colour at a point here. The style setters store a fill or line and
 * open a new path that takes a copy of both, and the shape and pen calls then add contours to the
 * last path. Edits to the paths go through touch(), which raises the version, drops the cached
 * bounds and tells the owner. moveTo() only moves the pen, so it touches nothing.
 */
#include "platform/display/Graphics.h"

#include "platform/display/DisplayObject.h"

#include <cmath>

namespace platform {

namespace {
constexpr int kArcSegments = 48;

void ellipseArc(std::vector<Point>& out, double cx, double cy, double rx, double ry, double from, double to, int segments)
{
    for (int i = 0; i <= segments; ++i) {
        double t = from + (to - from) * i / segments;
        out.push_back({ cx + rx * std::cos(t), cy + ry * std::sin(t) });
    }
}

// Even-odd test: counts the edges crossed by a ray going right from p. Starting j at the last
// point closes an open contour, and an empty one never enters the loop.
bool insideContour(const std::vector<Point>& c, Point p)
{
    bool in = false;
    for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
        // The first half is false for a horizontal edge, which keeps the division from meeting a
        // zero.
        if (((c[i].y > p.y) != (c[j].y > p.y)) && (p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x))
            in = !in;
    }
    return in;
}

double segmentDistance(Point p, Point a, Point b)
{
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // The clamp keeps the nearest point on the segment: from (0, 0) to (10, 0), the point (13, 4)
    // gives t = 1.3, cut to 1, and a distance of 5. A segment of no length is measured from a.
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
    return std::sqrt(qx * qx + qy * qy);
}

std::uint8_t lerp8(std::uint32_t a, std::uint32_t b, int shift, double t)
{
    double va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
    return static_cast<std::uint8_t>(std::lround(va + (vb - va) * t));
}
}

std::uint32_t GradientFill::colorAt(Point p) const
{
    if (colors.empty())
        return 0;
    double t = 0;
    double cx = box.x + box.width / 2, cy = box.y + box.height / 2;
    if (radial) {
        double rx = std::max(box.width / 2, 1e-9), ry = std::max(box.height / 2, 1e-9);
        double dx = (p.x - cx) / rx, dy = (p.y - cy) / ry;
        t = std::sqrt(dx * dx + dy * dy);
    } else {
        double ux = std::cos(rotation), uy = std::sin(rotation);
        // Half the box's extent along the gradient direction, so t runs from 0 to 1 across the box
        // at any angle. With a width of 100, no rotation and p 25 right of the centre, t is 25 /
        // 100 + 0.5 = 0.75.
        double half = std::abs(box.width / 2 * ux) + std::abs(box.height / 2 * uy);
        half = std::max(half, 1e-9);
        t = ((p.x - cx) * ux + (p.y - cy) * uy) / (2 * half) + 0.5;
    }
    double r = std::clamp(t, 0.0, 1.0) * 255.0;
    // Colours without a ratio are spread evenly by index, so three colours and no ratios stop at
    // 0, 127.5 and 255. Colours without an alpha are opaque.
    auto stop = [&](std::size_t i) { return i < ratios.size() ? ratios[i] : 255.0 * i / std::max<std::size_t>(1, colors.size() - 1); };
    auto alphaOf = [&](std::size_t i) { return i < alphas.size() ? alphas[i] : 1.0; };
    std::size_t i = 0;
    while (i + 1 < colors.size() && stop(i + 1) < r)
        ++i;
    std::size_t j = std::min(i + 1, colors.size() - 1);
    double span = stop(j) - stop(i);
    // Past the last stop, or with a single colour, i equals j and there is no span to divide by.
    double f = (i == j || span <= 0) ? (r >= stop(j) ? 1.0 : 0.0) : std::clamp((r - stop(i)) / span, 0.0, 1.0);
    if (r <= stop(0))
        f = 0, j = i = 0;
    std::uint32_t ca = colors[i], cb = colors[j];
    double alpha = alphaOf(i) + (alphaOf(j) - alphaOf(i)) * f;
    auto a8 = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    return (a8 << 24) | (std::uint32_t(lerp8(ca, cb, 16, f)) << 16) | (std::uint32_t(lerp8(ca, cb, 8, f)) << 8) | lerp8(ca, cb, 0, f);
}

void Graphics::touch()
{
    // The count goes on rising even through clear(), so a cache keyed on it does not match earlier
    // contents.
    ++m_version;
    m_boundsValid = false;
    if (m_owner.object)
        m_owner.object->markChanged();
}

void Graphics::clear()
{
    m_paths.clear();
    m_fill = {};
    m_line = {};
    m_openContour = false;
    m_pen = {};
    touch();
}

void Graphics::startPath()
{
    m_openContour = false;
    // A trailing path with nothing drawn is replaced, so beginFill() followed by lineStyle()
    // yields one path with both styles and no empty one before it.
    if (!m_paths.empty() && m_paths.back().contours.empty())
        m_paths.back() = { m_fill, m_line, {} };
    else
        m_paths.push_back({ m_fill, m_line, {} });
    touch();
}

GraphicsPath& Graphics::current()
{
    if (m_paths.empty())
        startPath();
    return m_paths.back();
}

void Graphics::beginFill(std::uint32_t color, double alpha)
{
    m_fill = {};
    m_fill.kind = FillStyle::Kind::Solid;
    m_fill.color = color & 0xFFFFFF;
    m_fill.alpha = std::clamp(alpha, 0.0, 1.0);
    startPath();
}

void Graphics::beginGradientFill(bool radial, std::vector<std::uint32_t> colors, std::vector<double> alphas,
    std::vector<double> ratios, Rectangle box, double rotation)
{
    m_fill = {};
    m_fill.kind = FillStyle::Kind::Gradient;
    m_fill.gradient = { radial, std::move(colors), std::move(alphas), std::move(ratios), box, rotation };
    startPath();
}

void Graphics::endFill()
{
    // Contours already drawn keep their path's copy of the fill, and the line style stays on for
    // what follows.
    m_fill = {};
    startPath();
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha)
{
    // Only NaN turns the stroke off. A negative thickness becomes 0, which is still an active
    // line.
    m_line.active = !std::isnan(thickness);
    m_line.thickness = m_line.active ? std::max(thickness, 0.0) : 1;
    m_line.color = color & 0xFFFFFF;
    m_line.alpha = std::clamp(alpha, 0.0, 1.0);
    startPath();
}

void Graphics::addContour(std::vector<Point> contour)
{
    if (contour.size() < 2)
        return;
    current().contours.push_back(std::move(contour));
    // The next lineTo() must begin its own contour and not extend this shape. The pen stays where
    // it was.
    m_openContour = false;
    touch();
}

void Graphics::moveTo(double x, double y)
{
    m_pen = { x, y };
    m_openContour = false;
}

void Graphics::lineTo(double x, double y)
{
    auto& path = current();
    if (!m_openContour) {
        path.contours.push_back({ m_pen });
        m_openContour = true;
    }
    path.contours.back().push_back({ x, y });
    m_pen = { x, y };
    touch();
}

void Graphics::curveTo(double cx, double cy, double ax, double ay)
{
    // Copied because each lineTo() below moves the pen. For a curve from (0, 0) with control (50,
    // 100) and anchor (100, 0), step 8 lands on (50, 50).
    Point from = m_pen;
    constexpr int steps = 16;
    for (int i = 1; i <= steps; ++i) {
        double t = double(i) / steps, u = 1 - t;
        lineTo(u * u * from.x + 2 * u * t * cx + t * t * ax, u * u * from.y + 2 * u * t * cy + t * t * ay);
    }
}

void Graphics::drawRect(double x, double y, double w, double h)
{
    addContour({ { x, y }, { x + w, y }, { x + w, y + h }, { x, y + h }, { x, y } });
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh)
{
    if (std::isnan(eh))
        eh = ew;
    // The ellipse sizes are diameters, and each radius is held to half a side: on a width of 100,
    // ew = 40 gives 20 and ew = 300 gives 50.
    double rx = std::min(std::abs(ew) / 2, std::abs(w) / 2), ry = std::min(std::abs(eh) / 2, std::abs(h) / 2);
    if (rx <= 0 || ry <= 0)
        return drawRect(x, y, w, h);
    std::vector<Point> c;
    const int seg = 8;
    ellipseArc(c, x + w - rx, y + ry, rx, ry, -M_PI / 2, 0, seg);
    ellipseArc(c, x + w - rx, y + h - ry, rx, ry, 0, M_PI / 2, seg);
    ellipseArc(c, x + rx, y + h - ry, rx, ry, M_PI / 2, M_PI, seg);
    ellipseArc(c, x + rx, y + ry, rx, ry, M_PI, 3 * M_PI / 2, seg);
    c.push_back(c.front());
    addContour(std::move(c));
}

void Graphics::drawCircle(double x, double y, double r) { drawEllipse(x - r, y - r, 2 * r, 2 * r); }

void Graphics::drawEllipse(double x, double y, double w, double h)
{
    std::vector<Point> c;
    ellipseArc(c, x + w / 2, y + h / 2, w / 2, h / 2, 0, 2 * M_PI, kArcSegments);
    addContour(std::move(c));
}

void Graphics::drawPolygon(const std::vector<Point>& points)
{
    if (points.size() < 3)
        return;
    auto c = points;
    c.push_back(points.front());
    addContour(std::move(c));
}

Rectangle Graphics::bounds() const
{
    if (m_boundsValid)
        return m_bounds;
    double l = std::numeric_limits<double>::max(), t = l, r = -l, b = -l;
    for (auto& path : m_paths) {
        // Half the stroke lies outside the contour: a rectangle from 0 to 10 with a line of 4 gets
        // bounds from -2 to 12.
        double pad = path.line.active ? path.line.thickness / 2 : 0;
        for (auto& c : path.contours)
            for (auto& p : c) {
                l = std::min(l, p.x - pad);
                t = std::min(t, p.y - pad);
                r = std::max(r, p.x + pad);
                b = std::max(b, p.y + pad);
            }
    }
    m_bounds = r < l ? Rectangle {} : Rectangle { l, t, r - l, b - t };
    m_boundsValid = true;
    return m_bounds;
}

bool Graphics::hitTest(Point p) const
{
    auto box = bounds();
    if (p.x < box.x || p.y < box.y || p.x > box.right() || p.y > box.bottom())
        return false;
    for (auto& path : m_paths) {
        if (path.fill.kind != FillStyle::Kind::None) {
            // Contours are combined even-odd, so a shape drawn inside another one of the same path
            // cuts a hole. Alpha is not consulted, so a fully transparent fill still takes the
            // hit.
            bool in = false;
            for (auto& c : path.contours)
                if (insideContour(c, p))
                    in = !in;
            if (in)
                return true;
        }
        if (path.line.active) {
            double reach = std::max(path.line.thickness / 2, 0.5);
            for (auto& c : path.contours)
                for (std::size_t i = 1; i < c.size(); ++i)
                    if (segmentDistance(p, c[i - 1], c[i]) <= reach)
                        return true;
        }
    }
    return false;
}

}
