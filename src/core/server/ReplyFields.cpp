#include "core/server/ReplyFields.h"

#include <cmath>

namespace pelorax {

const nlohmann::json& ReplyFields::field(const nlohmann::json& reply, std::string_view key)
{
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
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return std::to_string(static_cast<long long>(d));
        return value.dump();
    }
    return {};
}

bool ReplyFields::codeIs(const nlohmann::json& reply, long code)
{
    const auto& c = field(reply, "code");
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

}
