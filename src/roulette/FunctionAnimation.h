#pragma once
#include "roulette/Animation.h"

#include <functional>
#include <string>
#include <utility>

namespace pelorax {

// A step that calls a function once and finishes at once. The arguments given with the
// function are bound to it and dropped with it once it has been called; its result is
// ignored. The name only identifies the step in its text form.
class FunctionAnimation : public Animation {
public:
    template<typename F, typename... Args>
    FunctionAnimation(std::string name, F&& func, Args&&... data)
        : m_name(std::move(name))
        , m_func([f = std::forward<F>(func), ... args = std::forward<Args>(data)]() mutable { (void)std::invoke(f, args...); })
    {
    }

    const std::string& name() const { return m_name; }
    std::string toString() const override { return "FunctionAnimation(" + m_name + ")"; }

protected:
    bool run() override
    {
        if (auto func = std::exchange(m_func, nullptr))
            func();
        return true;
    }

private:
    std::string m_name;
    std::function<void()> m_func;
};

}
