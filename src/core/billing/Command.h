/*
 * Wraps a click callback as a value that a button can hold and run later; a command made with an
 * empty callback does nothing.
 */
#pragma once
#include "platform/events/Event.h"

#include <functional>
#include <utility>

namespace pelorax {

// One callback that takes a click.
class Command {
public:
    using Callback = std::function<void(platform::Event& click)>;

    explicit Command(Callback callback)
        : m_callback(std::move(callback))
    {
    }

    void execute(platform::Event& click) const
    {
        if (m_callback)
            m_callback(click);
    }

private:
    Callback m_callback;
};

}
