/*
 * Plays a timeline by creating, removing and animating child objects as the playhead moves. Moves
 * end in enterFrame(), which first brings the children in line with the frame, then applies their
 * keys, then runs the frame's script. With the script last, it sees the finished frame and can
 * jump to another one. m_instances runs parallel to the timeline's children and holds weak
 * references, so it does not keep them alive.
 */
#include "platform/display/MovieClip.h"

#include "platform/library/Library.h"

#include <algorithm>

namespace platform {

MovieClip::MovieClip() = default;

MovieClip::MovieClip(std::shared_ptr<const Timeline> timeline)
{
    setTimeline(std::move(timeline));
}

MovieClip::MovieClip(std::string_view symbol)
{
    setTimeline(Library::instance().timeline(symbol));
}

MovieClip::~MovieClip() = default;

void MovieClip::setTimeline(std::shared_ptr<const Timeline> timeline)
{
    // Only children that the old timeline made and that are still here are removed; ones added by
    // other code or moved to another parent are left alone.
    for (auto& w : m_instances)
        if (auto c = w.lock(); c && c->parent() == this)
            removeChild(c.get());
    m_timeline = std::move(timeline);
    m_instances.assign(m_timeline ? m_timeline->children.size() : 0, {});
    m_currentFrame = 1;
    // A clip of one frame has nothing to play.
    m_playing = totalFrames() > 1;
    // The playhead is already at 1, so without force enterFrame() would return before creating any
    // child.
    enterFrame(1, true);
}

const std::vector<std::pair<std::string, int>>& MovieClip::currentLabels() const
{
    static const std::vector<std::pair<std::string, int>> none;
    return m_timeline ? m_timeline->labels : none;
}

int MovieClip::frameOfLabel(std::string_view label) const
{
    for (auto& [name, frame] : currentLabels())
        if (name == label)
            return frame;
    return 0;
}

std::string MovieClip::currentLabel() const
{
    std::string label;
    // Later matches overwrite earlier ones, which gives the nearest label only if the list is in
    // frame order.
    for (auto& [name, frame] : currentLabels())
        if (frame <= m_currentFrame)
            label = name;
    return label;
}

std::string MovieClip::currentFrameLabel() const
{
    for (auto& [name, frame] : currentLabels())
        if (frame == m_currentFrame)
            return name;
    return {};
}

int MovieClip::resolve(const FrameRef& frame) const
{
    // Numbers are held to the timeline: with 10 frames, 0 becomes 1 and 99 becomes 10. std::clamp
    // needs totalFrames() to be at least 1.
    if (auto* n = std::get_if<int>(&frame))
        return std::clamp(*n, 1, totalFrames());
    int f = frameOfLabel(std::get<std::string>(frame));
    return f > 0 ? f : m_currentFrame; // an unknown label leaves the playhead where it is
}

void MovieClip::gotoAndPlay(const FrameRef& frame)
{
    // Going to the frame already shown only changes the playing state: enterFrame() returns early
    // and the script is not run again.
    m_playing = true;
    enterFrame(resolve(frame));
}

void MovieClip::gotoAndStop(const FrameRef& frame)
{
    m_playing = false;
    enterFrame(resolve(frame));
}

void MovieClip::nextFrame()
{
    m_playing = false;
    enterFrame(std::min(m_currentFrame + 1, totalFrames()));
}

void MovieClip::prevFrame()
{
    m_playing = false;
    enterFrame(std::max(m_currentFrame - 1, 1));
}

void MovieClip::advanceFrame()
{
    if (!m_playing || totalFrames() <= 1)
        return;
    enterFrame(m_currentFrame >= totalFrames() ? 1 : m_currentFrame + 1);
}

void MovieClip::addFrameScript(int frame, std::function<void()> fn)
{
    // An empty function removes the script. One set for the current frame waits until that frame
    // is next entered.
    if (fn)
        m_scripts[frame] = std::move(fn);
    else
        m_scripts.erase(frame);
}

void MovieClip::enterFrame(int frame, bool force)
{
    if (frame == m_currentFrame && !force)
        return;
    m_currentFrame = frame;
    if (m_timeline) {
        auto& kids = m_timeline->children;
        auto lives = [&](const Timeline::Child& c, int f) { return f >= c.firstFrame && f <= c.lastFrame; };
        for (std::size_t i = 0; i < kids.size(); ++i) {
            auto& entry = kids[i];
            auto existing = m_instances[i].lock();
            // A child that was moved elsewhere no longer counts: it is not removed here, and a new
            // one is made if the frame still falls in the entry's span.
            if (existing && existing->parent() != this)
                existing.reset();
            bool should = lives(entry, frame);
            if (existing && !should) {
                removeChild(existing.get());
                m_instances[i].reset();
            } else if (should && !existing) {
                if (!entry.create)
                    continue;
                auto child = entry.create();
                if (!child)
                    continue;
                if (!entry.name.empty())
                    child->setName(entry.name);
                // Place it above the living timeline children that lie below it.
                int index = 0;
                // The index is looked up and not counted, because children added by other code may
                // sit in between. With lower ones at 0 and 3, the new child goes to 4.
                for (std::size_t j = 0; j < i; ++j)
                    if (auto below = m_instances[j].lock(); below && below->parent() == this)
                        index = std::max(index, getChildIndex(below.get()) + 1);
                m_instances[i] = child;
                addChildAt(child, index);
            }
        }
        applyKeys(frame);
    }
    if (auto it = m_scripts.find(frame); it != m_scripts.end()) {
        auto script = it->second; // the script may replace itself
        script();
    }
}

void MovieClip::applyKeys(int frame)
{
    auto& kids = m_timeline->children;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        auto& keys = kids[i].keys;
        if (keys.empty())
            continue;
        auto child = m_instances[i].lock();
        if (!child)
            continue;
        // The last key at or before the frame, and the next key if it tweens.
        const Timeline::Key* at = nullptr;
        const Timeline::Key* next = nullptr;
        for (auto& k : keys) {
            // Relies on the keys being in ascending frame order: at ends on the last one reached,
            // next on the first one ahead.
            if (k.frame <= frame)
                at = &k;
            else if (!next) {
                next = &k;
            }
        }
        if (!at)
            continue;
        for (auto& [prop, value] : at->values) {
            double v = value;
            // Linear blend: x = 0 at frame 1 and 100 at frame 11 gives 0 + 100 * 5 / 10 = 50 at
            // frame 6. A property missing from the next key holds its value.
            if (at->tween && next && next->frame > at->frame) {
                if (auto it = next->values.find(prop); it != next->values.end())
                    v = value + (it->second - value) * double(frame - at->frame) / double(next->frame - at->frame);
            }
            // Keyed properties are written again on each frame change, so a value that other code
            // sets on one of them lasts only until then.
            child->setProperty(prop, v);
        }
    }
}

}
