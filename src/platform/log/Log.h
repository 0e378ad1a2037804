#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The runtime's log: lines go to stderr (at or above the threshold) and to any sink the
// application adds (its hidden debug text). Values registered as secrets are replaced by
// "***" in every line, so a token or password can never reach a log.
class Log {
public:
    static void write(LogLevel level, std::string_view text);
    static void debug(std::string_view text) { write(LogLevel::Debug, text); }
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }

    // Every later line has this value masked. Short values (under 4 characters) are ignored.
    static void addSecret(std::string_view secret);
    static std::string redact(std::string_view text);

    static void setThreshold(LogLevel level);
    using Sink = std::function<void(LogLevel, const std::string&)>;
    // Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
};

}
