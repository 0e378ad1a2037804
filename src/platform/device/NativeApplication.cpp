/*
 * Keeps the active state, the held launch arguments and the exit request, and reports changes as
 * events. Instances chain through m_previous, so destroying the current one makes its predecessor
 * current again. Arguments go through m_held: invoke() drains it at once when INVOKE has a
 * listener, otherwise a loop poller waits for one.
 */
#include "platform/device/NativeApplication.h"

#include "platform/device/InvokeEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/log/Log.h"
#include "platform/time/Loop.h"

namespace platform {

namespace {
NativeApplication* g_current = nullptr;
}

NativeApplication::NativeApplication()
    : m_previous(g_current)
{
    g_current = this;
}

NativeApplication::~NativeApplication()
{
    if (g_current == this)
        g_current = m_previous;
}

NativeApplication& NativeApplication::instance()
{
    if (g_current)
        return *g_current;
    static NativeApplication fallback;
    return fallback;
}

void NativeApplication::activate()
{
    if (m_active)
        return;
    // Set before dispatching, so a listener sees the new state and a nested activate() returns
    // early.
    m_active = true;
    dispatchEvent(Event(std::string(Events::ACTIVATE)));
}

void NativeApplication::deactivate()
{
    if (!m_active)
        return;
    m_active = false;
    dispatchEvent(Event(std::string(Events::DEACTIVATE)));
}

void NativeApplication::invoke(std::vector<std::string> arguments)
{
    m_held.push_back(std::move(arguments));
    if (hasEventListener(InvokeEvent::INVOKE)) {
        deliverHeld();
        return;
    }
    auto* loop = Loop::currentOrNull();
    if (loop && !m_heldPoller)
        m_heldPoller = loop->addPoller([this] {
            // Deferred because deliverHeld() resets the very poller that is running here.
            if (hasEventListener(InvokeEvent::INVOKE))
                Loop::current().defer([this] { deliverHeld(); });
        });
}

void NativeApplication::deliverHeld()
{
    m_heldPoller.reset();
    // Each entry leaves the queue before its dispatch, so a handler that calls invoke() cannot
    // deliver it twice.
    while (!m_held.empty() && hasEventListener(InvokeEvent::INVOKE)) {
        InvokeEvent event(std::move(m_held.front()));
        m_held.pop_front();
        dispatchEvent(event);
    }
}

void NativeApplication::deviceKeyDefault(unsigned keyCode)
{
    if (keyCode == Keyboard::BACK)
        exit(0);
}

void NativeApplication::exit(int code)
{
    Log::info("application: exit requested (" + std::to_string(code) + ")");
    m_exitRequested = true;
    m_exitCode = code;
    dispatchEvent(Event(std::string(EXITING)));
    if (auto* loop = Loop::currentOrNull())
        loop->quit();
}

}
