#pragma once
#include "localserver/engine/Card.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace localserver {

// The pieces of the table messages that several of them share: cards, amounts, and
// reading the fields of a client's message without trusting them.
struct TableWire {
    static nlohmann::json card(const Card& card);
    static nlohmann::json cards(const std::vector<Card>& cards);
    // Amounts go out as decimal texts of whole chips.
    static nlohmann::json amount(std::int64_t value);
    // A decimal text of digits, or a whole JSON number, not negative and not absurdly large.
    static std::optional<std::int64_t> readAmount(const nlohmann::json& value);
    static std::optional<std::string> readText(const nlohmann::json& message, const char* key);
    static std::optional<int> readInt(const nlohmann::json& message, const char* key);
};

}
