/*
 * Carries points between an object's own space, its parent's and the stage's, and builds sizes,
 * bounds and hit tests on those maps. localToParent and parentToLocal handle one level;
 * localToGlobal and globalToLocal chain them along the parent pointers and stop below the stage.
 * Setters report changes through markChanged, which asks the stage for a new frame. Joining or
 * leaving the stage runs down the subtree in propagateStage, calling listeners on the way, so the
 * tree can change in the middle.
 */
#include "platform/display/DisplayObject.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

#include <cmath>

namespace platform {

double PerspectiveProjection::focalLength() const
{
    // The clamp keeps the tangent finite and above zero. At 90 degrees tan(45) is 1, so the focal
    // length is half the stage width.
    double fov = std::clamp(fieldOfView, 1.0, 179.0) * M_PI / 180.0;
    return (Stage::kWidth / 2) / std::tan(fov / 2);
}

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject()
{
    // The mask may outlive this object; unless its count drops, isMask() stays true and containers
    // go on skipping it.
    if (m_mask)
        --m_mask->m_maskUsers;
}

void DisplayObject::setRotation(double degrees)
{
    // fmod keeps the sign, so one correction is enough: 270 becomes -90 and -270 becomes 90. Both
    // 180 and -180 stay as given.
    double r = std::fmod(degrees, 360.0);
    if (r > 180)
        r -= 360;
    else if (r < -180)
        r += 360;
    assign(m_rotation, r);
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask)
{
    // The old mask gives up its count before the pointer is replaced; setting the same mask again
    // leaves the count as it was.
    if (m_mask)
        --m_mask->m_maskUsers;
    m_mask = std::move(mask);
    if (m_mask)
        ++m_mask->m_maskUsers;
    markChanged();
}

void DisplayObject::noteChangeOnStage() { m_stage->noteChange(); }

DisplayObject* DisplayObject::root() const
{
    const DisplayObject* o = this;
    while (o->m_parent && o->m_parent != static_cast<const DisplayObject*>(m_stage))
        o = o->m_parent;
    return const_cast<DisplayObject*>(o);
}

double DisplayObject::width() const { return getBounds(m_parent).width; }
double DisplayObject::height() const { return getBounds(m_parent).height; }

void DisplayObject::setWidth(double w)
{
    auto b = contentBounds();
    if (b.width <= 0)
        return;
    // A mirrored object stays mirrored: content 50 wide at scaleX -1, set to 100, gets scaleX -2.
    double sign = m_scaleX < 0 ? -1 : 1;
    assign(m_scaleX, sign * w / b.width);
}

void DisplayObject::setHeight(double h)
{
    auto b = contentBounds();
    if (b.height <= 0)
        return;
    double sign = m_scaleY < 0 ? -1 : 1;
    assign(m_scaleY, sign * h / b.height);
}

std::optional<double> DisplayObject::getProperty(std::string_view n) const
{
    if (n == "x") return m_x;
    if (n == "y") return m_y;
    if (n == "scaleX") return m_scaleX;
    if (n == "scaleY") return m_scaleY;
    if (n == "rotation") return m_rotation;
    if (n == "rotationY") return m_rotationY;
    if (n == "alpha") return m_alpha;
    if (n == "width") return width();
    if (n == "height") return height();
    if (auto it = m_custom.find(std::string(n)); it != m_custom.end())
        return it->second;
    return std::nullopt;
}

bool DisplayObject::setProperty(std::string_view n, double v)
{
    if (n == "x") setX(v);
    else if (n == "y") setY(v);
    else if (n == "scaleX") setScaleX(v);
    else if (n == "scaleY") setScaleY(v);
    else if (n == "rotation") setRotation(v);
    else if (n == "rotationY") setRotationY(v);
    else if (n == "alpha") setAlpha(v);
    else if (n == "width") setWidth(v);
    else if (n == "height") setHeight(v);
    else if (n == "visible") setVisible(v != 0);
    else {
        // False means the value was kept as a custom one, not that it was lost.
        m_custom[std::string(n)] = v;
        return false;
    }
    return true;
}

Matrix DisplayObject::localMatrix() const
{
    return Matrix::translation(m_x, m_y) * Matrix::rotationDegrees(m_rotation) * Matrix::scaling(m_scaleX, m_scaleY);
}

namespace {
// Under a turn about the vertical axis a point keeps its height and swings in depth.
struct Turn {
    double cs, sn, focal;
    Point centre;
};
Turn turnOf(const DisplayObject& o)
{
    double r = o.rotationY() * M_PI / 180.0;
    // The const overload matters here: the other one marks the object as changed, so a mere
    // measurement would ask for a new frame.
    auto& pp = o.perspectiveProjection();
    return { std::cos(r), std::sin(r), pp.focalLength(), pp.projectionCenter.value_or(Point { o.x(), o.y() }) };
}
}

DisplayObject::Turn DisplayObject::turn() const
{
    auto t = turnOf(*this);
    return { m_x, m_y, m_scaleX, m_scaleY, Matrix::rotationDegrees(m_rotation), t.cs, t.sn, t.focal, t.centre };
}

Point DisplayObject::Turn::apply(Point p) const
{
    // Scale, then the turn about the vertical axis, then the rotation in the plane.
    Point s { p.x * scaleX, p.y * scaleY };
    double vx = s.x * cs, z = s.x * sn, vy = s.y;
    Point r = rotation.apply({ vx, vy });
    Point world { x + r.x, y + r.y };
    // Depth shrinks the distance to the centre: with focal 500 and z 500, k is 0.5. The floor
    // avoids dividing by zero or flipping points that lie behind the viewer.
    double k = focal / std::max(focal + z, 1e-6);
    return { centre.x + (world.x - centre.x) * k, centre.y + (world.y - centre.y) * k };
}

Point DisplayObject::localToParent(Point p) const
{
    if (m_rotationY == 0)
        return localMatrix().apply(p);
    return turn().apply(p);
}

Point DisplayObject::parentToLocal(Point p) const
{
    if (m_rotationY == 0)
        return localMatrix().inverted().apply(p);
    auto t = turnOf(*this);
    // Without in-plane rotation the projection inverts in closed form; with it, undo the
    // rotation about the registration point first (exact when the centre is that point).
    Point q = p;
    if (m_rotation != 0) {
        Point rel = Matrix::rotationDegrees(-m_rotation).apply({ p.x - m_x, p.y - m_y });
        q = { m_x + rel.x, m_y + rel.y };
    }
    // Solves dx = (a + vx * cs) * focal / (focal + vx * sn) for vx. With focal 500, a 0 and a turn
    // of 30 degrees, vx 100 projects to dx 78.7, and the formula leads from there back to 100.
    double dx = q.x - t.centre.x, a = m_x - t.centre.x;
    double denom = dx * t.sn - t.focal * t.cs;
    // Seen edge-on, the turned plane has no single crossing with the line of sight; NaN says so
    // and makes later range comparisons false.
    if (std::abs(denom) < 1e-9)
        return { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN() };
    double vx = t.focal * (a - dx) / denom; // the scaled local x
    double z = vx * t.sn;
    double k = t.focal / std::max(t.focal + z, 1e-6);
    double vy = (q.y - t.centre.y) / k - (m_y - t.centre.y);
    return { m_scaleX != 0 ? vx / m_scaleX : 0, m_scaleY != 0 ? vy / m_scaleY : 0 };
}

Point DisplayObject::localToGlobal(Point p) const
{
    for (const DisplayObject* o = this; o && o != static_cast<const DisplayObject*>(m_stage); o = o->m_parent)
        p = o->localToParent(p);
    return p;
}

Point DisplayObject::globalToLocal(Point p) const
{
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* o = this; o && o != static_cast<const DisplayObject*>(m_stage); o = o->m_parent)
        chain.push_back(o);
    // The inverse maps must run from the outermost ancestor down, the reverse of localToGlobal's
    // climb.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        p = (*it)->parentToLocal(p);
    return p;
}

Matrix DisplayObject::concatenatedMatrix() const
{
    Matrix m;
    for (const DisplayObject* o = this; o && o != static_cast<const DisplayObject*>(m_stage); o = o->m_parent)
        m = o->localMatrix() * m;
    return m;
}

bool DisplayObject::hasRotationYInPath() const
{
    for (const DisplayObject* o = this; o; o = o->m_parent)
        if (o->m_rotationY != 0)
            return true;
    return false;
}

Rectangle DisplayObject::getBounds(const DisplayObject* space) const
{
    auto local = contentBounds();
    if (local.isEmpty() || space == this)
        return local;
    // Map the corners to stage space, then into the target space.
    Point corners[4] = { { local.x, local.y }, { local.right(), local.y }, { local.x, local.bottom() }, { local.right(), local.bottom() } };
    double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
    // Into the parent one step is enough; other spaces go through the stage and back down.
    bool direct = space && space == m_parent;
    // The result is the upright box around the mapped corners: content 100 by 50 turned 90 degrees
    // measures 50 by 100.
    for (auto& c : corners) {
        Point g = direct ? localToParent(c) : localToGlobal(c);
        if (space && !direct)
            g = space->globalToLocal(g);
        l = std::min(l, g.x);
        t = std::min(t, g.y);
        r = std::max(r, g.x);
        b = std::max(b, g.y);
    }
    return { l, t, r - l, b - t };
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const
{
    if (!shapeFlag)
        return getBounds(nullptr).contains(stageX, stageY);
    return hitTestLocal(globalToLocal({ stageX, stageY }));
}

bool DisplayObject::hitTestLocal(Point local) const
{
    return contentBounds().contains(local.x, local.y);
}

EventDispatcher* DisplayObject::eventParent() const { return m_parent; }

// weak_from_this gives null for an object no shared_ptr owns, where shared_from_this would throw.
std::shared_ptr<const void> DisplayObject::retainForDispatch() const { return weak_from_this().lock(); }

void DisplayObject::propagateStage(Stage* stage)
{
    if (m_stage == stage)
        return;
    if (!stage) {
        // Listeners of REMOVED_FROM_STAGE still see the stage.
        Event e(std::string(Events::REMOVED_FROM_STAGE));
        dispatchEvent(e);
        propagateToChildren(nullptr);
        m_stage = nullptr;
        return;
    }
    // Set before the event, so ADDED_TO_STAGE listeners can already use stage().
    m_stage = stage;
    Event e(std::string(Events::ADDED_TO_STAGE));
    dispatchEvent(e);
    if (m_stage == stage) // a listener may have taken the object off again
        propagateToChildren(stage);
}

}
