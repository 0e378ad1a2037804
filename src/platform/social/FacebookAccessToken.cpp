#include "platform/social/FacebookAccessToken.h"

#include "platform/log/Log.h"

#include <algorithm>

namespace platform {

namespace {

std::vector<std::string> textList(const nlohmann::json& json)
{
    std::vector<std::string> list;
    if (json.is_array())
        for (auto& item : json)
            if (item.is_string())
                list.push_back(item.get<std::string>());
    return list;
}

}

bool FacebookAccessToken::hasPermission(const std::string& name) const
{
    return std::find(permissions.begin(), permissions.end(), name) != permissions.end();
}

nlohmann::json FacebookAccessToken::toJson() const
{
    return { { "token", token }, { "userId", userId }, { "expires", expires }, { "permissions", permissions }, { "declinedPermissions", declinedPermissions } };
}

std::optional<FacebookAccessToken> FacebookAccessToken::fromJson(const nlohmann::json& json)
{
    if (!json.is_object() || !json.contains("token") || !json["token"].is_string() || !json.contains("userId") || !json["userId"].is_string())
        return std::nullopt;
    FacebookAccessToken t;
    t.token = json["token"].get<std::string>();
    t.userId = json["userId"].get<std::string>();
    if (t.token.empty() || t.userId.empty())
        return std::nullopt;
    if (auto e = json.find("expires"); e != json.end() && e->is_number_integer())
        t.expires = e->get<std::int64_t>();
    if (auto p = json.find("permissions"); p != json.end())
        t.permissions = textList(*p);
    if (auto d = json.find("declinedPermissions"); d != json.end())
        t.declinedPermissions = textList(*d);
    Log::addSecret(t.token);
    return t;
}

}
