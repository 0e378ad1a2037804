#pragma once
#include "platform/events/Liveness.h"

#include <functional>

namespace platform {

// Calls made from the next turn of the loop on behalf of an owner, so that a result never
// arrives inside the call that asked for it. The owner keeps this as a member: once it is
// gone, none of its calls runs.
class DeferredCalls {
public:
    void later(std::function<void()> fn);

private:
    Liveness m_alive;
};

}
