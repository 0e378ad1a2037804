/*
 * Reads loosely typed JSON replies through small static helpers. field is the base: it gives back
 * a reference to the value or to a shared null, so that callers can chain lookups and type tests
 * without asking first whether a key is there. codeIs and succeeded judge a reply's outcome on top
 * of it. maskSecrets changes its argument in place, so callers hand it a copy.
 */
#include "core/server/ReplyFields.h"

#include "platform/log/Log.h"

#include <array>
#include <cmath>

namespace pelorax {

const nlohmann::json& ReplyFields::field(const nlohmann::json& reply, std::string_view key)
{
    // Static, because a reference to it leaves the function.
    static const nlohmann::json none;
    if (!reply.is_object())
        return none;
    auto it = reply.find(key);
    return it == reply.end() ? none : *it;
}

bool ReplyFields::has(const nlohmann::json& reply, std::string_view key)
{
    return reply.is_object() && reply.contains(key);
}

bool ReplyFields::isSet(const nlohmann::json& value)
{
    if (value.is_null())
        return false;
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0.0;
    if (value.is_string())
        return !value.get_ref<const std::string&>().empty();
    // Arrays and objects count as set, even when empty.
    return true;
}

bool ReplyFields::flag(const nlohmann::json& value)
{
    return value.is_boolean() ? value.get<bool>() : isSet(value);
}

std::string ReplyFields::text(const nlohmann::json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_integer() || value.is_boolean())
        return value.dump();
    if (value.is_number_float()) {
        double d = value.get<double>();
        // A whole float reads like an integer: 12.0 gives "12", not "12.0". The bound keeps the
        // cast within long long.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return std::to_string(static_cast<long long>(d));
        return value.dump();
    }
    return {};
}

bool ReplyFields::codeIs(const nlohmann::json& reply, long code)
{
    const auto& c = field(reply, "code");
    // Compared as doubles, so 401 and 401.0 both equal 401.
    if (c.is_number())
        return c.get<double>() == static_cast<double>(code);
    return c.is_string() && c.get_ref<const std::string&>() == std::to_string(code);
}

bool ReplyFields::succeeded(const nlohmann::json& reply)
{
    if (reply.is_array())
        return true;
    return reply.is_object() && field(reply, "code").is_null();
}

// Keys whose values are tokens or passwords: masked in every traced reply.
static bool secretKey(const std::string& key)
{
    static const std::array<std::string_view, 7> keys { "authToken", "fbToken", "token", "password", "pass",
        "accessToken", "access_token" };
    for (auto k : keys)
        if (key == k)
            return true;
    return false;
}

void ReplyFields::maskSecrets(nlohmann::json& value)
{
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            // A list or object under such a key is replaced whole, while null and booleans stay as
            // they are.
            if (secretKey(it.key()) && !it.value().is_null() && !it.value().is_boolean()) {
                if (it.value().is_string())
                    platform::Log::addSecret(it.value().get_ref<const std::string&>());
                it.value() = "***";
            } else {
                maskSecrets(it.value());
            }
        }
    } else if (value.is_array()) {
        for (auto& v : value)
            maskSecrets(v);
    }
}

}
