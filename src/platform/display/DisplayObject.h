#pragma once
#include "platform/display/ColorTransform.h"
#include "platform/display/Filters.h"
#include "platform/display/Geometry.h"
#include "platform/events/EventDispatcher.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class DisplayObjectContainer;
class Stage;

// The perspective under which a clip turned about its vertical axis is drawn: a field of
// view in degrees and the projection centre in the parent's coordinates (by default the
// clip's own position).
struct PerspectiveProjection {
    double fieldOfView { 55 };
    std::optional<Point> projectionCenter;
    double focalLength() const;
};

// A node of the display tree: position, scale, rotation (also about the vertical axis),
// opacity, visibility, a mask, a colour transform and filters. Owned by its parent
// through shared_ptr; the parent pointer does not own.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double v) { assign(m_x, v); }
    void setY(double v) { assign(m_y, v); }
    void setPosition(double x, double y)
    {
        assign(m_x, x);
        assign(m_y, y);
    }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    void setScaleX(double v) { assign(m_scaleX, v); }
    void setScaleY(double v) { assign(m_scaleY, v); }
    void setScale(double v)
    {
        assign(m_scaleX, v);
        assign(m_scaleY, v);
    }
    // Degrees, clockwise, normalised to -180..180 as the editor does.
    double rotation() const { return m_rotation; }
    void setRotation(double degrees);
    // Degrees about the vertical axis, drawn under this object's perspective projection.
    double rotationY() const { return m_rotationY; }
    void setRotationY(double degrees) { assign(m_rotationY, degrees); }
    // Handing out the projection to change counts as a change.
    PerspectiveProjection& perspectiveProjection()
    {
        markChanged();
        return m_perspective;
    }
    const PerspectiveProjection& perspectiveProjection() const { return m_perspective; }

    double alpha() const { return m_alpha; }
    void setAlpha(double v) { assign(m_alpha, v); }
    bool visible() const { return m_visible; }
    void setVisible(bool v) { assign(m_visible, v); }

    // Width and height in the parent's units; setting one scales the object.
    double width() const;
    double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    bool mouseEnabled() const { return m_mouseEnabled; }
    void setMouseEnabled(bool v) { m_mouseEnabled = v; }
    bool buttonMode() const { return m_buttonMode; }
    void setButtonMode(bool v) { m_buttonMode = v; }

    // The mask's filled area, in stage space, clips this object. A mask is usually a
    // child or sibling in the tree; it is not drawn itself while it masks.
    const std::shared_ptr<DisplayObject>& mask() const { return m_mask; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    bool isMask() const { return m_maskUsers > 0; }

    const ColorTransform& colorTransform() const { return m_colorTransform; }
    void setColorTransform(const ColorTransform& ct)
    {
        m_colorTransform = ct;
        markChanged();
    }
    const FilterList& filters() const { return m_filters; }
    void setFilters(FilterList filters)
    {
        if (filters.empty() && m_filters.empty())
            return;
        m_filters = std::move(filters);
        markChanged();
    }
    bool cacheAsBitmap() const { return m_cacheAsBitmap; }
    void setCacheAsBitmap(bool v) { assign(m_cacheAsBitmap, v); }

    DisplayObjectContainer* parent() const { return m_parent; }
    Stage* stage() const { return m_stage; }
    DisplayObject* root() const;

    // Numeric properties by name, for tweens and layouts: x, y, scaleX, scaleY, rotation,
    // rotationY, alpha, width, height, and named custom values of the object.
    virtual std::optional<double> getProperty(std::string_view name) const;
    virtual bool setProperty(std::string_view name, double value);

    // The transform from this object's space to its parent's (without rotationY).
    Matrix localMatrix() const;
    // Maps a point of this object's space into the parent's space (with rotationY).
    Point localToParent(Point p) const;
    // The same map for an object turned about its vertical axis, worked out once to map
    // many points.
    struct Turn {
        double x { 0 }, y { 0 }, scaleX { 1 }, scaleY { 1 };
        Matrix rotation;
        double cs { 1 }, sn { 0 }, focal { 1 };
        Point centre;
        Point apply(Point local) const;
    };
    Turn turn() const;
    Point parentToLocal(Point p) const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // The transform to stage space, without rotationY (renderers handle that).
    Matrix concatenatedMatrix() const;
    bool hasRotationYInPath() const;

    // Bounds of the content in this object's own space.
    virtual Rectangle contentBounds() const { return {}; }
    // Bounds in the space of `space` (nullptr: stage space).
    Rectangle getBounds(const DisplayObject* space) const;
    Rectangle getRect(const DisplayObject* space) const { return getBounds(space); }

    // Stage-space hit test: with shapeFlag, against drawn pixels; else against bounds.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    // Whether a point in this object's space falls on its own drawn content.
    virtual bool hitTestLocal(Point local) const;
    // Whether the object itself takes pointer input (containers and text fields do;
    // shapes and pictures pass it to their container).
    virtual bool isInteractive() const { return false; }
    // Cheap down-casts for the per-frame walks.
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual class MovieClip* asMovieClip() { return nullptr; }

    // A free-form value a layout or the system may hang on a clip.
    std::unordered_map<std::string, double>& customProperties() { return m_custom; }

    std::shared_ptr<DisplayObject> self() { return shared_from_this(); }

    // Tells the stage this object is on that what it draws may have changed, so that the
    // next frame is drawn. Off the stage nothing needs telling: being added is a change.
    void markChanged()
    {
        if (m_stage)
            noteChangeOnStage();
    }

protected:
    EventDispatcher* eventParent() const override;
    std::shared_ptr<const void> retainForDispatch() const override;

    template<typename T>
    void assign(T& field, T value)
    {
        if (field != value) {
            field = value;
            markChanged();
        }
    }

private:
    friend class DisplayObjectContainer;
    void noteChangeOnStage();
    friend class Stage;
    void setParent(DisplayObjectContainer* parent) { m_parent = parent; }
    void setStageRaw(Stage* stage) { m_stage = stage; }
    // Sets the stage pointer down the subtree, firing ADDED_TO_STAGE or REMOVED_FROM_STAGE
    // on every object whose stage changes, parents before children.
    void propagateStage(Stage* stage);
    virtual void propagateToChildren(Stage*) { }

    std::string m_name;
    double m_x { 0 }, m_y { 0 }, m_scaleX { 1 }, m_scaleY { 1 }, m_rotation { 0 }, m_rotationY { 0 };
    double m_alpha { 1 };
    bool m_visible { true };
    bool m_mouseEnabled { true };
    bool m_buttonMode { false };
    bool m_cacheAsBitmap { false };
    PerspectiveProjection m_perspective;
    std::shared_ptr<DisplayObject> m_mask;
    int m_maskUsers { 0 };
    ColorTransform m_colorTransform;
    FilterList m_filters;
    DisplayObjectContainer* m_parent { nullptr };
    Stage* m_stage { nullptr };
    std::unordered_map<std::string, double> m_custom;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}
