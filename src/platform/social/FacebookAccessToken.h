#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A Facebook user access token with what it grants. The token text is a secret: it is
// registered with Log::addSecret wherever one is made, and never logged.
struct FacebookAccessToken {
    std::string token;
    std::string userId;
    // Wall-clock milliseconds since 1970 at which it expires; 0 when it does not.
    std::int64_t expires { 0 };
    std::vector<std::string> permissions;
    std::vector<std::string> declinedPermissions;

    bool isExpired(std::int64_t nowWallMillis) const { return expires != 0 && nowWallMillis >= expires; }
    bool hasPermission(const std::string& name) const;

    nlohmann::json toJson() const;
    // Nothing when the JSON is not a well-formed token.
    static std::optional<FacebookAccessToken> fromJson(const nlohmann::json& json);
};

}
