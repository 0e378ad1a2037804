/*
 * Subscribes to request failures on the server link and answers each with the caller's handler or
 * with the alert. m_shown is what holds the alert to one showing, and listen() alone sets it back.
 */
#include "core/ui/FailureNotice.h"

#include "core/Game.h"
#include "core/events/RequestFailedEvent.h"
#include "core/server/Server.h"
#include "platform/device/NativeAlert.h"

namespace pelorax {

FailureNotice::FailureNotice(std::string what)
    : m_what(std::move(what))
{
}

std::string FailureNotice::text(std::string_view what)
{
    return std::string(what) + " could not be loaded. Please try again later.";
}

void FailureNotice::listen(std::vector<std::string_view> requests, OnFailed onFailed)
{
    m_shown = false;
    // The earlier subscription is dropped even when there is no Game to listen to.
    m_failed.reset();
    auto* game = Game::getInstance();
    if (!game)
        return;
    m_failed = game->getServer().onRequestFailed(std::move(requests), [this, onFailed = std::move(onFailed)](RequestFailedEvent& e) {
        // A caller's handler replaces the alert, so it must call show() itself if it wants one.
        if (onFailed)
            onFailed(e);
        else
            show();
    });
}

void FailureNotice::stop() { m_failed.reset(); }

void FailureNotice::show()
{
    if (m_shown)
        return;
    m_shown = true;
    platform::NativeAlert::show("Sorry!", text(m_what), { "OK" });
}

}
