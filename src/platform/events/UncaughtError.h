#pragma once
#include <functional>
#include <string>

namespace platform {

// Errors thrown out of a listener, timer or frame callback end that callback only: the
// loop and the other listeners go on. The handler (by default a log line) hears each.
class UncaughtError {
public:
    using Handler = std::function<void(const std::string& message)>;
    static void setHandler(Handler handler);
    static void report(const std::string& message);

    // Runs fn, reporting anything it throws.
    template<typename F>
    static void guard(F&& fn)
    {
        try {
            fn();
        } catch (const std::exception& e) {
            report(e.what());
        } catch (...) {
            report("unknown error");
        }
    }
};

}
