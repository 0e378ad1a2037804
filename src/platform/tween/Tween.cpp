/*
 * Drives a value from the loop's frame hook. onFrame works out the elapsed time, setTime chooses
 * between looping, finishing and an ordinary step, and setPosition hands the value to m_apply and
 * sends MOTION_CHANGE. Both public constructors wrap their target or setter into m_apply, whose
 * false result ends the tween. Listeners may stop or restart the tween from an event, so m_playing
 * is tested again after events and set before them.
 */
#include "platform/tween/Tween.h"

#include "platform/time/Loop.h"

namespace platform {

Tween::Tween(std::shared_ptr<DisplayObject> target, std::string property, EasingFunction easing, double begin,
    double finish, double duration, bool useSeconds)
    : Tween(
        [weak = std::weak_ptr<DisplayObject>(target), name = property](double v) {
            auto t = weak.lock();
            if (t)
                t->setProperty(name, v);
            return t != nullptr;
        },
        property, easing, begin, finish, duration, useSeconds)
{
}

Tween::Tween(std::function<void(double)> setter, EasingFunction easing, double begin, double finish, double duration,
    bool useSeconds)
    : Tween(
        [set = std::move(setter)](double v) {
            if (set)
                set(v);
            return true;
        },
        std::string(), easing, begin, finish, duration, useSeconds)
{
}

Tween::Tween(std::function<bool(double)> apply, std::string property, EasingFunction easing, double begin,
    double finish, double duration, bool useSeconds)
    : m_apply(std::move(apply))
    , m_property(std::move(property))
    , m_easing(easing ? easing : &Easing::linear)
    , m_begin(begin)
    , m_change(finish - begin)
    , m_duration(std::max(0.0, duration))
    , m_useSeconds(useSeconds)
{
    // The tween plays from construction, so its first MOTION_START and MOTION_CHANGE go out before
    // a caller can add a listener.
    start();
}

Tween::~Tween() = default;

double Tween::now() const
{
    auto& loop = Loop::current();
    // Seconds or a count of frames; the duration and m_time are in the same unit.
    return m_useSeconds ? loop.nowMillis() / 1000.0 : static_cast<double>(loop.frameCount());
}

void Tween::setPosition(double p)
{
    m_position = p;
    if (!m_apply(p)) { // the target is gone
        m_playing = false;
        m_frames.reset();
        return;
    }
    TweenEvent e(TweenEvent::MOTION_CHANGE, m_time, m_position);
    dispatchEvent(e);
}

void Tween::setTime(double t)
{
    if (t > m_duration) {
        if (looping) {
            rewind(t - m_duration);
            return;
        }
        m_time = m_duration;
        setPosition(m_begin + m_change);
        // A MOTION_CHANGE listener may have stopped the tween, or the target may be gone; no
        // finish is sent then.
        if (!m_playing)
            return;
        // Cleared before the event, so a MOTION_FINISH listener can start this tween again and
        // have it stay playing.
        m_playing = false;
        m_frames.reset();
        TweenEvent e(TweenEvent::MOTION_FINISH, m_time, m_position);
        dispatchEvent(e);
        return;
    }
    m_time = std::max(0.0, t);
    setPosition(m_easing(m_time, m_begin, m_change, m_duration));
}

void Tween::start()
{
    m_time = 0;
    m_startTime = now();
    m_playing = true;
    m_frames = Loop::current().onFrame([this] { onFrame(); });
    TweenEvent s(TweenEvent::MOTION_START, 0, m_begin);
    dispatchEvent(s);
    // A MOTION_START listener may already have stopped it.
    if (m_playing)
        setPosition(m_begin);
}

void Tween::onFrame()
{
    if (!m_playing)
        return;
    double elapsed = now() - m_startTime;
    // The last step lands exactly on the end and finishes on that update.
    if (elapsed >= m_duration)
        elapsed = m_duration + (looping ? elapsed - m_duration : 1e-9);
    // setTime finishes only when the time exceeds the duration, hence the tiny excess: with 30
    // frames, frame 30 passes 30.000000001. A looping tween shows its end at frame 30 and rewinds
    // to 1 at frame 31.
    setTime(elapsed);
}

void Tween::stop()
{
    if (!m_playing)
        return;
    m_playing = false;
    m_frames.reset();
    TweenEvent e(TweenEvent::MOTION_STOP, m_time, m_position);
    dispatchEvent(e);
}

void Tween::resume()
{
    if (m_playing)
        return;
    // Moved forward by the length of the pause: stopped at 2 s and resumed when now is 10, the
    // start becomes 8 and elapsed time goes on from 2.
    m_startTime = now() - m_time;
    m_playing = true;
    m_frames = Loop::current().onFrame([this] { onFrame(); });
    TweenEvent e(TweenEvent::MOTION_RESUME, m_time, m_position);
    dispatchEvent(e);
}

void Tween::continueTo(double finishValue, double duration)
{
    // Starts from the last applied value, even in mid-course; no start event is sent.
    m_begin = m_position;
    m_change = finishValue - m_begin;
    m_duration = std::max(0.0, duration);
    m_time = 0;
    m_startTime = now();
    m_playing = true;
    m_frames = Loop::current().onFrame([this] { onFrame(); });
}

void Tween::rewind(double t)
{
    m_time = t;
    m_startTime = now() - t;
    // The excess after a loop can be longer than the duration, so it is capped for the easing.
    setPosition(m_easing(std::min(t, m_duration), m_begin, m_change, m_duration));
}

void Tween::fforward()
{
    m_time = m_duration;
    setPosition(m_begin + m_change);
}

void Tween::yoyo()
{
    // A tween from 0 to 10 becomes one from 10 with change -10. It begins at the old end wherever
    // the value is now, and the first new value is applied on the next frame.
    double end = m_begin + m_change;
    m_begin = end;
    m_change = -m_change;
    m_time = 0;
    m_startTime = now();
    if (!m_playing) {
        m_playing = true;
        m_frames = Loop::current().onFrame([this] { onFrame(); });
    }
}

}
