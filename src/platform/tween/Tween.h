#pragma once
#include "platform/display/DisplayObject.h"
#include "platform/events/EventDispatcher.h"
#include "platform/tween/Easing.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class TweenEvent : public Event {
public:
    static constexpr std::string_view MOTION_START = "motionStart";
    static constexpr std::string_view MOTION_CHANGE = "motionChange";
    static constexpr std::string_view MOTION_FINISH = "motionFinish";
    static constexpr std::string_view MOTION_STOP = "motionStop";
    static constexpr std::string_view MOTION_RESUME = "motionResume";
    TweenEvent(std::string_view type, double t, double v)
        : Event(std::string(type))
        , time(t)
        , position(v)
    {
    }
    double time;
    double position;
};

// Moves one numeric property from a start to an end with an easing, over seconds of real
// time or over a count of display updates. It sets the start value when it starts and
// steps on each display update; listeners of MOTION_FINISH can start the next tween of
// a chain on that same update. A tween holds its target weakly: if the target goes, the
// tween stops quietly.
class Tween : public EventDispatcher {
public:
    Tween(std::shared_ptr<DisplayObject> target, std::string property, EasingFunction easing, double begin,
        double finish, double duration, bool useSeconds = true);
    // A tween of any value: the setter receives each position.
    Tween(std::function<void(double)> setter, EasingFunction easing, double begin, double finish, double duration,
        bool useSeconds = true);
    ~Tween() override;

    void start();
    void stop();
    void resume();
    // From the present position to a new end over a new duration.
    void continueTo(double finish, double duration);
    void rewind(double t = 0);
    void fforward();
    void yoyo();

    bool isPlaying() const { return m_playing; }
    double position() const { return m_position; }
    double time() const { return m_time; }
    double duration() const { return m_duration; }
    double begin() const { return m_begin; }
    double finish() const { return m_begin + m_change; }
    const std::string& property() const { return m_property; }
    bool looping { false };

private:
    // Applies a position; false when the target is gone.
    Tween(std::function<bool(double)> apply, std::string property, EasingFunction easing, double begin, double finish,
        double duration, bool useSeconds);
    void setTime(double t);
    void setPosition(double p);
    void onFrame();
    double now() const;

    std::function<bool(double)> m_apply;
    std::string m_property;
    EasingFunction m_easing;
    double m_begin;
    double m_change;
    double m_duration;
    bool m_useSeconds;
    double m_time { 0 };
    double m_position { 0 };
    double m_startTime { 0 };
    bool m_playing { false };
    Subscription m_frames;
};

}
