#pragma once
#include "platform/events/EventDispatcher.h"
#include "platform/events/Subscription.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the running application is told by its surroundings, and what it asks of them.
// The window feeds it: activate() and deactivate() on focus changes, invoke() with the
// command line at start and with each argument a later start hands over (InvokeServer),
// deviceKeyDefault() for a device key nobody handled. It dispatches Events::ACTIVATE,
// Events::DEACTIVATE and InvokeEvent::INVOKE. Device key codes are Keyboard::BACK, MENU
// and SEARCH (display/MouseEvent.h); the window sends Escape as BACK.
//
// One instance is current: the one made last and still alive, else a process-wide one.
class NativeApplication : public EventDispatcher {
public:
    static constexpr std::string_view EXITING = "exiting";
    enum class SystemIdleMode { NORMAL, KEEP_AWAKE };

    NativeApplication();
    ~NativeApplication() override;

    static NativeApplication& instance();

    // Focus changes; each dispatches only when the state changes.
    void activate();
    void deactivate();
    bool isActive() const { return m_active; }

    // Delivers the arguments as an InvokeEvent. Until something listens for INVOKE they
    // are held, as the runtime holds its launch arguments for the first listener, and
    // handed over, in order, on the loop once a listener is there.
    void invoke(std::vector<std::string> arguments);

    // The default action of a device key nobody prevented: BACK exits.
    void deviceKeyDefault(unsigned keyCode);

    // Asks the program to end: dispatches EXITING and quits the current loop.
    void exit(int code = 0);
    bool exitRequested() const { return m_exitRequested; }
    int exitCode() const { return m_exitCode; }

    // Whether the window keeps the screen from dimming.
    SystemIdleMode systemIdleMode() const { return m_idleMode; }
    void setSystemIdleMode(SystemIdleMode mode) { m_idleMode = mode; }
    // Whether the loop keeps running (timers, network) while the window is inactive.
    bool executeInBackground() const { return m_executeInBackground; }
    void setExecuteInBackground(bool run) { m_executeInBackground = run; }

private:
    void deliverHeld();

    bool m_active { false };
    bool m_exitRequested { false };
    int m_exitCode { 0 };
    SystemIdleMode m_idleMode { SystemIdleMode::NORMAL };
    bool m_executeInBackground { false };
    std::deque<std::vector<std::string>> m_held;
    Subscription m_heldPoller;
    NativeApplication* m_previous { nullptr };
};

}
