#pragma once
#include <nlohmann/json.hpp>

#include <optional>

namespace pelorax {

// Numbers of a management reply, which the servers write either as JSON numbers or as
// their decimal texts. Nothing else reads as a number, and nothing here throws.
struct ReplyNumbers {
    // A whole number: an integer, a finite real cut toward zero, or a text of an optional
    // "-" and digits.
    static std::optional<long long> whole(const nlohmann::json& value);
    // As whole, clamped to int; the fallback for anything else.
    static int toInt(const nlohmann::json& value, int fallback = 0);
    // A finite real from a number or a decimal text.
    static std::optional<double> real(const nlohmann::json& value);
};

}
