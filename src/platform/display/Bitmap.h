/*
 * Holds a shared picture and reports its pixel size as content bounds, from which the base class
 * works out width, bounds and box hit tests.
 */
#pragma once
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform {

// Shows decoded pixels at their natural size (scaled by the object's transform).
class Bitmap : public DisplayObject {
public:
    Bitmap() = default;
    explicit Bitmap(BitmapDataPtr data, bool smoothing = true)
        : m_data(std::move(data))
        , m_smoothing(smoothing)
    {
    }
    const BitmapDataPtr& bitmapData() const { return m_data; }
    void setBitmapData(BitmapDataPtr data)
    {
        // Compares pointers, not pixels, so a new buffer with equal pixels still counts as a
        // change.
        if (data == m_data)
            return;
        m_data = std::move(data);
        markChanged();
    }
    bool smoothing() const { return m_smoothing; }
    void setSmoothing(bool v) { assign(m_smoothing, v); }

    Rectangle contentBounds() const override
    {
        return m_data ? Rectangle { 0, 0, double(m_data->width), double(m_data->height) } : Rectangle {};
    }
    // Uses the whole rectangle: a fully transparent pixel is hit too.
    bool hitTestLocal(Point local) const override { return contentBounds().contains(local.x, local.y); }

private:
    BitmapDataPtr m_data;
    bool m_smoothing { true };
};

}
