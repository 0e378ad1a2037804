#include "platform/device/DeferredCalls.h"

#include "platform/time/Loop.h"

namespace platform {

void DeferredCalls::later(std::function<void()> fn)
{
    Loop::current().defer(m_alive.guard(std::move(fn)));
}

}
