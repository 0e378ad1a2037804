#pragma once
#include "core/model/ChipAmount.h"
#include "platform/display/DisplayObject.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pelorax {

// The in-memory ring of the last diagnostic lines, each led by a mark of its level. It
// is never shown, sent or stored; secrets are masked before a line is kept.
class Utils {
public:
    static constexpr std::size_t kTraceLines = 121;
    static constexpr std::string_view kPlain = "\xC2\xAC";       // "¬"
    static constexpr std::string_view kError = "@";
    static constexpr std::string_view kInformation = "\xC2\xBB"; // "»"
    static constexpr std::string_view kWarning = "#";

    // Each value as text, joined by single blanks, as one new line.
    template<typename... Values>
    static void log(const Values&... values)
    {
        std::string line;
        ((line += (line.empty() ? "" : " ") + text(values)), ...);
        append(std::move(line));
    }
    template<typename... Values>
    static void debug(const Values&... values) { log(kPlain, values...); }
    template<typename... Values>
    static void debugError(const Values&... values) { log(kError, values...); }
    template<typename... Values>
    static void debugInfo(const Values&... values) { log(kInformation, values...); }
    template<typename... Values>
    static void debugWarn(const Values&... values) { log(kWarning, values...); }

    // With dropNewest the newest line leaves the ring itself first. Of the rest, lines
    // holding any of the leaveOut texts are skipped and, with atMost above 0, only that
    // many of the newest remain; joined by newlines.
    static std::string getDebugTrace(bool dropNewest, int atMost = 0, const std::vector<std::string>& leaveOut = {});
    // Oldest first.
    static const std::deque<std::string>& traceLog();

    // The text form of a value: a display object's class, a JSON value's JSON text, a
    // list's elements joined by ",", a number as its shortest text, a chip amount's digits.
    template<typename T>
    static std::string text(const T& value)
    {
        using V = std::decay_t<T>;
        if constexpr (std::is_same_v<V, nlohmann::json>)
            return value.dump();
        else if constexpr (std::is_same_v<V, bool>)
            return value ? "true" : "false";
        else if constexpr (std::is_convertible_v<const V&, std::string_view>)
            return std::string(std::string_view(value));
        else if constexpr (std::is_arithmetic_v<V>) {
            char buffer[64];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
            return std::string(buffer, result.ptr);
        } else if constexpr (std::is_same_v<V, ChipAmount>)
            return value.str();
        else if constexpr (std::is_base_of_v<platform::DisplayObject, V>)
            return className(value);
        else if constexpr (requires { value.get(); value == nullptr; })
            return value == nullptr ? std::string("null") : text(*value);
        else {
            std::string joined;
            for (auto& element : value)
                joined += (joined.empty() ? "" : ",") + text(element);
            return joined;
        }
    }

private:
    static std::string className(const platform::DisplayObject& object);
    static void append(std::string line);
};

}
