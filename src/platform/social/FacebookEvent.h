#pragma once
#include "platform/events/Event.h"

#include <string>
#include <string_view>

namespace platform {

// What the Facebook stand-in reports: that it is ready, and that the application was
// invoked (with the deep link, the invoke's first argument, or empty).
class FacebookEvent : public Event {
public:
    static constexpr std::string_view INITIALIZED = "facebookInitialized";
    static constexpr std::string_view INVOKED = "facebookInvoked";

    FacebookEvent(std::string_view type, std::string deepLink = {})
        : Event(std::string(type))
        , link(std::move(deepLink))
    {
    }
    std::string link;
};

}
