#pragma once
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/events/Subscription.h"

#include <functional>
#include <memory>
#include <vector>

namespace pelorax {

// A horizontal slider: a thumb dragged along a track. While the thumb is dragged and when
// it is let go, the control reports a real value proportional to the thumb's offset from
// the track's start: the scale's minimum at the start, its maximum at the track's end.
// Changing the scale puts the thumb back at its start. The thumb and the track are
// children of one parent; the thumb starts where it stands when the control is made.
class SliderControl {
public:
    using Report = std::function<void(double value)>;

    SliderControl(std::shared_ptr<platform::Sprite> thumb, std::shared_ptr<platform::DisplayObject> track, double minimum,
        double maximum, Report report);
    ~SliderControl();
    SliderControl(const SliderControl&) = delete;
    SliderControl& operator=(const SliderControl&) = delete;

    void setScale(double minimum, double maximum);
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    // The value the thumb's place stands for.
    double value() const;
    // Puts the thumb at the place of a value within the scale (no report).
    void setValue(double value);
    bool dragging() const { return m_dragging; }
    // A fill drawn along the track, beside it in the thumb's parent: from then on it shows
    // only from the track's start up to the thumb, wherever the thumb goes.
    void setFill(std::shared_ptr<platform::DisplayObject> fill);

private:
    void onPress();
    void onMove();
    void onRelease();
    double travel() const;
    void showFill();

    std::weak_ptr<platform::Sprite> m_thumb;
    std::weak_ptr<platform::DisplayObject> m_track;
    double m_startX;
    double m_minimum;
    double m_maximum;
    Report m_report;
    std::weak_ptr<platform::DisplayObject> m_fill;
    // Masks the fill: a rectangle across the fill's height, as wide as the thumb has come.
    std::shared_ptr<platform::Shape> m_fillMask;
    platform::Rectangle m_fillBox;
    bool m_dragging { false };
    platform::Subscription m_press;
    std::vector<platform::Subscription> m_drag;
};

}
