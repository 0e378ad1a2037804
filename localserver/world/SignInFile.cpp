#include "localserver/world/SignInFile.h"

#include "localserver/world/StateFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace localserver {

using nlohmann::json;

namespace {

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
    std::ifstream in(m_path, std::ios::binary);
    if (!in)
        return 0;
    std::stringstream text;
    text << in.rdbuf();
    auto saved = json::parse(text.str(), nullptr, false);
    if (!saved.is_object() || !saved.contains("facebookTokens") || !saved["facebookTokens"].is_array())
        throw std::runtime_error(m_path + " is not a file of sign-ins");
    std::size_t read = 0;
    for (auto& entry : saved["facebookTokens"]) {
        if (!entry.is_object() || !isDigest(entry.value("digest", json())) || !entry.value("facebookId", json()).is_string())
            continue;
        WorldState::FacebookToken token;
        token.facebookId = entry["facebookId"].get<std::string>();
        if (auto permissions = entry.value("permissions", json()); permissions.is_array())
            for (auto& p : permissions)
                if (p.is_string())
                    token.permissions.push_back(p.get<std::string>());
        if (auto issued = entry.value("issuedMillis", json()); issued.is_number_integer())
            token.issuedMillis = issued.get<std::int64_t>();
        state.facebookTokens[entry["digest"].get<std::string>()] = std::move(token);
        ++read;
    }
    return read;
}

void SignInFile::save(const WorldState& state) const
{
    json tokens = json::array();
    for (auto& [digest, token] : state.facebookTokens)
        tokens.push_back({ { "digest", digest }, { "facebookId", token.facebookId }, { "permissions", token.permissions },
            { "issuedMillis", token.issuedMillis } });
    replaceStateFile(m_path, json { { "facebookTokens", tokens } }.dump(1) + "\n");
}

}
