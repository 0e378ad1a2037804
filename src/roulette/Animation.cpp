/*
 * Keeps a step's two ways of ending apart. While run is working, complete just sets a flag, which
 * execute turns into its result; afterwards complete calls the stored callback. abort clears the
 * callback before cancel, so a completion during cancelling reaches nobody.
 */
#include "roulette/Animation.h"

#include "platform/events/UncaughtError.h"

#include <utility>

namespace pelorax {

bool Animation::execute(Callback callback)
{
    m_callback = std::move(callback);
    m_starting = true;
    m_completedWhileStarting = false;
    bool finished = true;
    try {
        finished = run();
    } catch (const std::exception& e) {
        m_starting = false;
        abort();
        platform::UncaughtError::report(toString() + ": " + e.what());
        return true;
    } catch (...) {
        m_starting = false;
        abort();
        platform::UncaughtError::report(toString() + ": unknown error");
        return true;
    }
    m_starting = false;
    if (finished || m_completedWhileStarting) {
        // The caller learns of the end from the result, so a later complete must find no callback.
        m_callback = nullptr;
        return true;
    }
    return false;
}

void Animation::complete()
{
    if (m_starting) {
        m_completedWhileStarting = true;
        return;
    }
    // Emptied before the call, so a second complete does nothing.
    auto callback = std::exchange(m_callback, nullptr);
    if (!callback)
        return;
    // The callback may drop the last hold on this step; it stays alive until the call ends.
    auto self = weak_from_this().lock();
    callback(*this);
}

void Animation::abort()
{
    m_callback = nullptr;
    cancel();
}

}
