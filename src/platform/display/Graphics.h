#pragma once
#include "platform/display/Geometry.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace platform {

class DisplayObject;

struct GradientFill {
    bool radial { false };
    std::vector<std::uint32_t> colors;
    std::vector<double> alphas;
    std::vector<double> ratios; // 0..255
    Rectangle box;              // the gradient spans this box
    double rotation { 0 };      // radians, for linear gradients
    // The gradient's colour (0xAARRGGBB) at a local point.
    std::uint32_t colorAt(Point p) const;
};

struct FillStyle {
    enum class Kind { None, Solid, Gradient } kind { Kind::None };
    std::uint32_t color { 0 };
    double alpha { 1 };
    GradientFill gradient;
};

struct LineStyle {
    bool active { false };
    double thickness { 1 };
    std::uint32_t color { 0 };
    double alpha { 1 };
};

// One run of drawing with one fill and one line style; curves are flattened.
struct GraphicsPath {
    FillStyle fill;
    LineStyle line;
    std::vector<std::vector<Point>> contours;
};

// A small vector drawing API. Shapes are flattened to polygons as they are drawn, so
// the renderer, bounds and hit tests all read the same contours.
class Graphics {
public:
    void clear();
    void beginFill(std::uint32_t color, double alpha = 1.0);
    void beginGradientFill(bool radial, std::vector<std::uint32_t> colors, std::vector<double> alphas,
        std::vector<double> ratios, Rectangle box, double rotation = 0);
    void endFill();
    // A thickness of NaN (the default) turns strokes off.
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), std::uint32_t color = 0, double alpha = 1.0);

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
        double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    void drawPolygon(const std::vector<Point>& points);

    const std::vector<GraphicsPath>& paths() const { return m_paths; }
    Rectangle bounds() const;
    bool hitTest(Point local) const;
    // Changes on every edit; renderers key their caches on it.
    std::uint64_t version() const { return m_version; }
    bool empty() const { return m_paths.empty(); }

    // The object that draws this, told of every edit. A copy belongs to no object.
    void setOwner(DisplayObject* owner) { m_owner.object = owner; }

private:
    struct Owner {
        DisplayObject* object { nullptr };
        Owner() = default;
        Owner(const Owner&) { }
        Owner& operator=(const Owner&) { return *this; }
    };
    void startPath();
    GraphicsPath& current();
    void addContour(std::vector<Point> contour);
    void touch();

    std::vector<GraphicsPath> m_paths;
    FillStyle m_fill;
    LineStyle m_line;
    bool m_openContour { false };
    Point m_pen;
    std::uint64_t m_version { 1 };
    mutable Rectangle m_bounds;
    mutable bool m_boundsValid { false };
    Owner m_owner;
};

}
