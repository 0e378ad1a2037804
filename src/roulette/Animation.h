#pragma once
#include <functional>
#include <memory>
#include <string>

namespace pelorax {

// One step of the roulette's animations. A step is started with execute and either
// finishes at once (execute returns true; it never calls back) or later, by calling its
// callback exactly once, from a tween's or a delay's end and never from inside execute.
// abort stops it: an aborted step never calls back. Steps are held by std::shared_ptr.
class Animation : public std::enable_shared_from_this<Animation> {
public:
    using Callback = std::function<void(Animation&)>;

    virtual ~Animation() = default;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // Stores the callback (which may be empty) and starts the step; true when it has
    // finished already. A step whose work throws has ended: the error is reported, the
    // step aborted, and execute answers true.
    bool execute(Callback callback);
    // Calls the stored callback, once, with the step; nothing when none is stored. From
    // inside the step's own start it only marks the step as finished at once. A step
    // calls it as the last thing it does: the callback may let the step go.
    void complete();
    // Drops the stored callback and stops what the step still has running.
    void abort();

    virtual std::string toString() const { return "Animation"; }

protected:
    Animation() = default;
    // Stops whatever the step still has running.
    virtual void cancel() { }
    // Starts the step's work: true when it is already done, false when it will call
    // complete later.
    virtual bool run() { return true; }

private:
    Callback m_callback;
    bool m_starting { false };
    bool m_completedWhileStarting { false };
};

}
