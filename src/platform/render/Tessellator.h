#pragma once
#include "platform/display/Graphics.h"
#include "platform/render/GraphicsMesh.h"

#include <vector>

namespace platform {

// Turns vector paths into triangles: even-odd fills cut into trapezoids by scanlines
// (exact for concave shapes, holes and self-crossing outlines), strokes as mitred
// quad strips, both with a feathered fringe on their outlines.
class Tessellator {
public:
    // `tolerance` is how far (in the drawing's units) a simplified outline may stray from
    // the flattened one; 0 keeps every point.
    static GraphicsMesh tessellate(const Graphics& graphics, double tolerance = 0);
    // Drops points of a polyline that lie within `tolerance` of the line through their
    // kept neighbours; the first and last points stay.
    static std::vector<Point> simplify(const std::vector<Point>& points, double tolerance);

    // Appends the even-odd fill of the contours (each closed implicitly).
    static void fill(const std::vector<std::vector<Point>>& contours, const FillStyle& style, MeshBatch& out);
    // Appends a stroke of the given thickness along each contour.
    static void stroke(const std::vector<std::vector<Point>>& contours, const LineStyle& style, MeshBatch& out);

    // Where a local point falls on a gradient's ramp texture (u, v in 0..1).
    static Point gradientCoordinate(const GradientFill& gradient, Point p);
};

}
