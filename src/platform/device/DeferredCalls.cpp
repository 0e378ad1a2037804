#include "platform/device/DeferredCalls.h"

#include "platform/time/Loop.h"

namespace platform {

void DeferredCalls::later(std::function<void()> fn)
{
    Loop::current().defer([alive = std::weak_ptr<bool>(m_alive), fn = std::move(fn)] {
        if (alive.lock())
            fn();
    });
}

}
