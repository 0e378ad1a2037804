#pragma once
#include "platform/events/Subscription.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

class RequestFailedEvent;

// How a screen that waits on the server tells the player that what it waits for will not
// come: while it listens, the failure of one of its requests (RequestFailedEvent on the
// server link) shows a short alert, "Sorry!" / "<what> could not be loaded. Please try
// again later.", at most once per listening, however many of its requests fail. The
// screen stays as it was and usable; its own refreshes may still fill it later.
class FailureNotice {
public:
    using OnFailed = std::function<void(RequestFailedEvent&)>;

    // `what` names what failed to load, as the start of a sentence: "The inbox".
    explicit FailureNotice(std::string what);

    // Listens for the failures of these requests (the types of the events their replies
    // fire). With `onFailed` each failure goes to it, which decides (it may call show());
    // otherwise each shows the alert. Listening again starts a new one: the alert may come
    // once more.
    void listen(std::vector<std::string_view> requests, OnFailed onFailed = {});
    void stop();
    // The alert, unless it showed since listen().
    void show();
    bool shown() const { return m_shown; }
    static std::string text(std::string_view what);

private:
    std::string m_what;
    bool m_shown { false };
    platform::Subscription m_failed;
};

}
