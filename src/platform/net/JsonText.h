#pragma once
#include <nlohmann/json.hpp>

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

    // The value, or a discarded value (is_discarded()) with the reason in `fault`.
    static nlohmann::json parse(std::string_view text, Fault* fault = nullptr);
    // "not JSON" or "nested too deeply", for a log line.
    static std::string_view describe(Fault fault) { return fault == Fault::TooDeep ? "nested too deeply" : "not JSON"; }
    // Whether arrays and objects in the text nest deeper than `maxDepth`. Brackets inside
    // strings do not count; the text need not be well-formed.
    static bool nestsDeeperThan(std::string_view text, int maxDepth);
};

}
