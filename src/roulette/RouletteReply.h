#pragma once
#include "core/model/ChipAmount.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace pelorax {

// How the roulette replies' values are read: whatever the JSON holds, nothing throws.
struct RouletteReply {
    // A JSON number or a numeric text, cut toward zero; none for anything else and for
    // what does not fit an unsigned (a negative number included).
    static std::optional<unsigned> unsignedNumber(const nlohmann::json& value);
    // As unsignedNumber, 0 when unreadable.
    static unsigned toUnsigned(const nlohmann::json& value) { return unsignedNumber(value).value_or(0); }
    // A JSON number or a numeric text; 0 when unreadable.
    static double toReal(const nlohmann::json& value);
    // A chip amount from a decimal text or a JSON number; 0 when missing, null or
    // unreadable.
    static ChipAmount toChipAmount(const nlohmann::json& value);
    // A text as it is, a number or a flag as its text; empty for anything else.
    static std::string toText(const nlohmann::json& value);
};

}
