#pragma once
#include "platform/events/Event.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The arguments the application was started or brought back with: the command line at
// start, a deep link handed over by a later start.
class InvokeEvent : public Event {
public:
    static constexpr std::string_view INVOKE = "invoke";

    explicit InvokeEvent(std::vector<std::string> args)
        : Event(std::string(INVOKE))
        , arguments(std::move(args))
    {
    }
    std::vector<std::string> arguments;
};

}
