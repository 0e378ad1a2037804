#pragma once
#include "platform/display/Graphics.h"
#include "platform/render/Mesh.h"

#include <vector>

namespace platform {

// A Graphics drawing cut into triangles, in drawing order. Plain colours share batches;
// each gradient fill gets a batch of its own, textured by the gradient's ramp.
struct GraphicsMesh {
    std::vector<MeshBatch> batches;
    std::vector<GradientFill> gradients;
    std::size_t triangleCount() const;
};

// Turns vector paths into triangles: even-odd fills cut into trapezoids by scanlines
// (exact for concave shapes, holes and self-crossing outlines), strokes as mitred
// quad strips, both with a feathered fringe on their outlines.
class Tessellator {
public:
    static GraphicsMesh tessellate(const Graphics& graphics);

    // Appends the even-odd fill of the contours (each closed implicitly).
    static void fill(const std::vector<std::vector<Point>>& contours, const FillStyle& style, MeshBatch& out);
    // Appends a stroke of the given thickness along each contour.
    static void stroke(const std::vector<std::vector<Point>>& contours, const LineStyle& style, MeshBatch& out);

    // Where a local point falls on a gradient's ramp texture (u, v in 0..1).
    static Point gradientCoordinate(const GradientFill& gradient, Point p);
};

}
