#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace pelorax {

// Reading the keys of a management reply without trusting its shape: every reader copes
// with a missing key, a reply that is an array or none at all, and a value of a type
// other than the one expected.
struct ReplyFields {
    // The value under key, or null when the reply is not an object or has no such key.
    static const nlohmann::json& field(const nlohmann::json& reply, std::string_view key);
    static bool has(const nlohmann::json& reply, std::string_view key);
    // Present and not false, 0, null or an empty text.
    static bool isSet(const nlohmann::json& value);
    static bool isSet(const nlohmann::json& reply, std::string_view key) { return isSet(field(reply, key)); }
    // A boolean as it is; anything else by isSet.
    static bool flag(const nlohmann::json& value);
    // A text as it is, a number as its decimal text, true/false as "true"/"false";
    // empty for anything else.
    static std::string text(const nlohmann::json& value);
    // The reply's `code` equals code, as a number or as its decimal text.
    static bool codeIs(const nlohmann::json& reply, long code);
    // Success as the link judges it: an array, or an object without `code` or with a
    // null `code`.
    static bool succeeded(const nlohmann::json& reply);
    // Replaces the values of token and password keys, at any depth, by "***" (and has the
    // log mask them too), so that a traced message shows no secret.
    static void maskSecrets(nlohmann::json& value);
};

}
