/*
 * Plain value types for 2D points, rectangles and affine transforms, with the arithmetic for
 * combining them. A rectangle without positive width and height counts as empty, and united(),
 * intersected() and transformBounds() treat it as covering nothing. Matrices are chained with
 * operator* and reversed with inverted().
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

struct Point {
    double x { 0 };
    double y { 0 };
    bool operator==(const Point&) const = default;
};

struct Rectangle {
    double x { 0 };
    double y { 0 };
    double width { 0 };
    double height { 0 };

    bool isEmpty() const { return width <= 0 || height <= 0; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // The left and top edges are inside, the right and bottom ones outside, so a point on the seam
    // of two adjoining rectangles belongs to only one of them.
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    Rectangle united(const Rectangle& o) const
    {
        // An empty side is skipped, so a zero-sized rectangle at (100, 100) does not stretch the
        // union out to that point.
        if (isEmpty())
            return o;
        if (o.isEmpty())
            return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return { l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t };
    }
    Rectangle intersected(const Rectangle& o) const
    {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t)
            return {};
        return { l, t, r - l, b - t };
    }
    bool operator==(const Rectangle&) const = default;
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a { 1 }, b { 0 }, c { 0 }, d { 1 }, tx { 0 }, ty { 0 };

    Point apply(Point p) const { return { a * p.x + c * p.y + tx, b * p.x + d * p.y + ty }; }
    // this applied after other.
    Matrix operator*(const Matrix& o) const
    {
        // translation(10, 0) * scaling(2, 2) scales first and sends x = 3 to 16; the other way
        // round gives 26.
        return { a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty };
    }
    Matrix inverted() const
    {
        double det = a * d - b * c;
        // A flattened transform, such as a scale of 0, has no inverse. The all-zero matrix
        // returned for it sends every point to the origin.
        if (std::abs(det) < 1e-12)
            return { 0, 0, 0, 0, 0, 0 };
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return { ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty) };
    }
    static Matrix translation(double x, double y) { return { 1, 0, 0, 1, x, y }; }
    static Matrix scaling(double sx, double sy) { return { sx, 0, 0, sy, 0, 0 }; }
    static Matrix rotationDegrees(double deg)
    {
        if (deg == 0)
            return {};
        double r = deg * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
        return { cs, sn, -sn, cs, 0, 0 };
    }
};

inline Rectangle transformBounds(const Matrix& m, const Rectangle& r)
{
    if (r.isEmpty())
        return {};
    // Any corner can become the outermost one under rotation, so all four are mapped: a 10 by 10
    // square turned by 45 degrees gets a box about 14.14 wide.
    Point pts[4] = { m.apply({ r.x, r.y }), m.apply({ r.right(), r.y }), m.apply({ r.x, r.bottom() }), m.apply({ r.right(), r.bottom() }) };
    double l = pts[0].x, t = pts[0].y, rr = l, bb = t;
    for (auto& p : pts) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        rr = std::max(rr, p.x);
        bb = std::max(bb, p.y);
    }
    return { l, t, rr - l, bb - t };
}

}
