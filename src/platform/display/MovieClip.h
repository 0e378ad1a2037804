#pragma once
#include "platform/display/Sprite.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// The frames of a clip as its layout defines them: the frame count, the labels, and the
// children with the frames they live on.
struct Timeline {
    struct Key {
        int frame { 1 };
        std::map<std::string, double> values;
        bool tween { false }; // interpolate linearly towards the next key
    };
    struct Child {
        std::string name;
        int firstFrame { 1 };
        int lastFrame { 1 }; // inclusive
        std::function<DisplayObjectPtr()> create;
        std::vector<Key> keys;
    };
    int totalFrames { 1 };
    std::vector<std::pair<std::string, int>> labels; // in frame order
    std::vector<Child> children;                     // in depth order, bottom first
};

using FrameRef = std::variant<int, std::string>;

// A sprite with frames. A playing clip moves one frame a display update, wrapping at
// the end. A child that lives on some frames only is created anew each time the clip
// enters those frames from outside them, and discarded when the clip leaves them.
class MovieClip : public Sprite {
public:
    MovieClip();
    explicit MovieClip(std::shared_ptr<const Timeline> timeline);
    // Builds the clip from the library's layout of `symbol` (children, frames, labels),
    // so that a class's constructor can find its children by instance name.
    explicit MovieClip(std::string_view symbol);
    ~MovieClip() override;

    void play() { m_playing = true; }
    void stop() { m_playing = false; }
    void gotoAndPlay(const FrameRef& frame);
    void gotoAndStop(const FrameRef& frame);
    void nextFrame();
    void prevFrame();

    int currentFrame() const { return m_currentFrame; }
    int totalFrames() const { return m_timeline ? m_timeline->totalFrames : 1; }
    // The label of the current frame or the nearest before it; empty when none.
    std::string currentLabel() const;
    // The label placed exactly on the current frame; empty when none.
    std::string currentFrameLabel() const;
    const std::vector<std::pair<std::string, int>>& currentLabels() const;
    bool isPlaying() const { return m_playing; }
    // The frame number of a label, or 0.
    int frameOfLabel(std::string_view label) const;

    // Runs fn each time the playhead enters `frame` (1-based). Replaces an earlier script.
    void addFrameScript(int frame, std::function<void()> fn);

    MovieClip* asMovieClip() override { return this; }
    // Called once a display update by the stage for clips on it.
    void advanceFrame();

    const std::shared_ptr<const Timeline>& timeline() const { return m_timeline; }
    void setTimeline(std::shared_ptr<const Timeline> timeline);

private:
    int resolve(const FrameRef& frame) const;
    void enterFrame(int frame, bool force = false);
    void applyKeys(int frame);

    std::shared_ptr<const Timeline> m_timeline;
    // The living instance of each timeline child (by index), or nothing.
    std::vector<std::weak_ptr<DisplayObject>> m_instances;
    std::map<int, std::function<void()>> m_scripts;
    int m_currentFrame { 1 };
    bool m_playing { true };
};

}
