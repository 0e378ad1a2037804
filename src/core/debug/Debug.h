#pragma once
#include "platform/events/EventDispatcher.h"

#include <string>
#include <string_view>

namespace pelorax {

// Hands diagnostic texts to whoever listens, as DEBUG_MESSAGE of DebugEvent. The source
// exists only once someone has subscribed; until then a trace costs nothing.
class Debug {
public:
    // Secrets in the text are masked before anyone hears it.
    static void Trace(const std::string& text);

    [[nodiscard]] static platform::Subscription addEventListener(std::string_view type, platform::Listener listener);
    static void removeEventListener(platform::Subscription& subscription) { subscription.reset(); }
    // Dispatches on the source; false (and nothing happens) while there is none.
    static bool dispatchEvent(platform::Event& event);
};

}
