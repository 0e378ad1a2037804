#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace platform {

// JSON that arrives from outside the process (table messages, HTTP replies), parsed
// without exceptions. A text whose arrays and objects nest deeper than kMaxDepth is
// refused before it is parsed: copying, writing or comparing a value recurses once per
// level, so a value that is let in must stay shallow. No real message comes near the
// limit.
class JsonText {
public:
    static constexpr int kMaxDepth = 64;

    enum class Fault { None, NotJson, TooDeep };

    // How much of a text from outside is taken in: an array or object keeps its first
    // `entries` members, a text (or key) its first `stringBytes` bytes, cut at a character
    // boundary. What is left out is skipped as it is read, never built, so a reply of a
    // hundred thousand entries costs little more than reading it.
    struct Limits {
        std::size_t entries;
        std::size_t stringBytes;
    };

    // The value, or a discarded value (is_discarded()) with the reason in `fault`.
    static nlohmann::json parse(std::string_view text, Fault* fault = nullptr);
    // The same within the limits, the depth checked as the text is read; `trimmed`, when
    // given, tells whether anything was left out or cut.
    static nlohmann::json parse(std::string_view text, Fault* fault, const Limits& limits, bool* trimmed = nullptr);
    // "not JSON" or "nested too deeply", for a log line.
    static std::string_view describe(Fault fault) { return fault == Fault::TooDeep ? "nested too deeply" : "not JSON"; }
    // Whether arrays and objects in the text nest deeper than `maxDepth`. Brackets inside
    // strings do not count; the text need not be well-formed.
    static bool nestsDeeperThan(std::string_view text, int maxDepth);
};

}
