/*
 * Carries the Graph sign-ins between the world's state and a JSON file by way of
 * platform::SharedObject. load merges the file's entries into the state, while save writes the
 * state's whole list, so load has to run before the first save.
 */
#include "localserver/world/SignInFile.h"

#include "platform/device/SharedObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace localserver {

using nlohmann::json;

namespace {

// Accepts exactly 64 lower-case hex digits; capitals fail.
bool isDigest(const json& value)
{
    if (!value.is_string() || value.get_ref<const std::string&>().size() != 64)
        return false;
    auto& text = value.get_ref<const std::string&>();
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}

SignInFile::SignInFile(std::string path)
    : m_path(std::move(path))
{
}

std::size_t SignInFile::load(WorldState& state) const
{
    platform::SharedObject saved(m_path);
    auto tokens = saved.data.value("facebookTokens", json::array());
    std::size_t read = 0;
    for (auto& entry : tokens.is_array() ? tokens : json::array()) {
        // A missing key reads as null and fails the test without an exception. The object check
        // comes first because value() throws on anything else.
        if (!entry.is_object() || !isDigest(entry.value("digest", json())) || !entry.value("facebookId", json()).is_string())
            continue;
        WorldState::FacebookToken token;
        token.facebookId = entry["facebookId"].get<std::string>();
        if (auto permissions = entry.value("permissions", json()); permissions.is_array())
            for (auto& p : permissions)
                if (p.is_string())
                    token.permissions.push_back(p.get<std::string>());
        // Without a whole number the field keeps its default, and the sign-in still counts.
        if (auto issued = entry.value("issuedMillis", json()); issued.is_number_integer())
            token.issuedMillis = issued.get<std::int64_t>();
        // An entry in the file replaces one already held under the same digest.
        state.facebookTokens[entry["digest"].get<std::string>()] = std::move(token);
        ++read;
    }
    return read;
}

bool SignInFile::save(const WorldState& state) const
{
    platform::SharedObject saved(m_path);
    json tokens = json::array();
    for (auto& [digest, token] : state.facebookTokens)
        tokens.push_back({ { "digest", digest }, { "facebookId", token.facebookId }, { "permissions", token.permissions },
            { "issuedMillis", token.issuedMillis } });
    saved.data = { { "facebookTokens", tokens } };
    return saved.flush();
}

}
