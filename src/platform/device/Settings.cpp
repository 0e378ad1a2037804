/*
 * Resolves each setting through four layers: override, environment, file, default. The file and
 * overrides are stored as texts, while the environment is asked through a replaceable function at
 * each lookup. get(), getInt() and entries() all rest on lookup(). Whenever a definition or a
 * layer's values are set, protect() passes the secret ones to the log, so definitions and values
 * may arrive in either order.
 */
#include "platform/device/Settings.h"

#include "platform/log/Log.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

std::optional<std::string> processEnvironment(const std::string& name)
{
    if (const char* value = std::getenv(name.c_str()))
        return std::string(value);
    return std::nullopt;
}

std::string describe(const nlohmann::json::exception& e)
{
    // nlohmann's texts start with "[json.exception.parse_error.101] "; keep what follows.
    std::string text = e.what();
    // Erases through the two characters of "] ", so only the parser's own explanation is left; a
    // text without the prefix stays as it is.
    if (auto end = text.find("] "); text.rfind("[json.exception.", 0) == 0 && end != std::string::npos)
        text.erase(0, end + 2);
    return text;
}

}

Settings::Settings()
    : m_environment(processEnvironment)
{
}

Settings& Settings::instance()
{
    static Settings settings;
    return settings;
}

const std::string& Settings::define(std::string name, std::string defaultValue, std::string description, bool secret)
{
    auto& self = instance();
    // try_emplace leaves an existing entry alone, so a second registration's default and
    // description are dropped.
    auto [it, added] = self.m_definitions.try_emplace(name, Definition { name, std::move(defaultValue), std::move(description), secret });
    // The secret mark can be added but not taken away by a later registration.
    if (!added)
        it->second.secret = it->second.secret || secret;
    // A file or override value may have been set before this definition existed, so it is
    // registered with the log now.
    self.protect(it->first);
    // The reference is to the map's key. Map nodes do not move and definitions are not erased, so
    // callers may keep it.
    return it->first;
}

std::string Settings::defaultFilePath()
{
    // An empty variable counts as unset, here and for HOME below.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/pelorax/config.json";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/pelorax/config.json";
}

void Settings::loadFile(const std::string& path, bool mustExist)
{
    std::error_code ignored;
    // The error_code form does not throw; a path that cannot be checked counts as missing when the
    // file is optional.
    if (!mustExist && !std::filesystem::exists(path, ignored))
        return;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw SettingsError("settings file " + path + ": cannot be read (" + std::strerror(errno) + ")");
    }
    std::stringstream text;
    text << in.rdbuf();

    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        throw SettingsError("settings file " + path + ": not valid JSON: " + describe(e));
    }
    if (!parsed.is_object())
        throw SettingsError("settings file " + path + ": must hold a JSON object of settings, not " + parsed.type_name());

    // Collected apart and moved into m_file only after every entry has passed, so a file that is
    // refused leaves the earlier values in force.
    std::map<std::string, std::string> values;
    for (auto& [name, value] : parsed.items()) {
        // Texts are stored without their JSON quotes; 8080 becomes "8080" and true becomes "true".
        // Null, arrays and nested objects are refused.
        if (value.is_string())
            values[name] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            values[name] = value.dump();
        else
            throw SettingsError("settings file " + path + ": setting \"" + name + "\" must be a text, a number or true/false, not " + value.type_name());
    }
    m_file = std::move(values);
    for (auto& [name, definition] : m_definitions)
        protect(name);
}

void Settings::setEnvironment(Environment environment)
{
    // An empty function selects the process environment, so m_environment can be called without a
    // check.
    m_environment = environment ? std::move(environment) : Environment(processEnvironment);
    for (auto& [name, definition] : m_definitions)
        protect(name);
}

void Settings::setOverride(const std::string& name, std::string value)
{
    m_overrides[name] = std::move(value);
    protect(name);
}

void Settings::reset()
{
    m_file.clear();
    m_overrides.clear();
    m_environment = processEnvironment;
}

std::optional<std::pair<std::string, std::string>> Settings::lookup(const std::string& name) const
{
    // The order of these tests is the precedence. A variable that is set but empty still counts as
    // found, and so hides the file and the default.
    if (auto it = m_overrides.find(name); it != m_overrides.end())
        return std::make_pair(it->second, std::string("override"));
    if (auto value = m_environment("PELORAX_" + name))
        return std::make_pair(*value, std::string("environment"));
    if (auto it = m_file.find(name); it != m_file.end())
        return std::make_pair(it->second, std::string("file"));
    if (auto it = m_definitions.find(name); it != m_definitions.end())
        return std::make_pair(it->second.defaultValue, std::string("default"));
    return std::nullopt;
}

std::string Settings::get(const std::string& name) const
{
    auto found = lookup(name);
    if (!found)
        return {};
    // The environment is read afresh by each lookup, so a secret may have a value here that
    // protect() has not seen.
    if (auto it = m_definitions.find(name); it != m_definitions.end() && it->second.secret)
        Log::addSecret(found->first);
    return found->first;
}

int Settings::getInt(const std::string& name, int fallback) const
{
    auto text = get(name);
    int value = 0;
    // The whole text must be a number that fits an int: "30" gives 30, while "30s", an empty text
    // or an overflow gives the fallback.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

std::vector<Settings::Entry> Settings::entries() const
{
    std::vector<Entry> list;
    for (auto& [name, definition] : m_definitions) {
        auto found = lookup(name);
        Entry entry { name, definition.description, definition.secret, found ? found->first : std::string(), found ? found->second : "default" };
        // An empty secret is left empty, which shows that it has no value.
        if (definition.secret && !entry.shown.empty())
            entry.shown = "***";
        list.push_back(std::move(entry));
    }
    return list;
}

void Settings::protect(const std::string& name) const
{
    auto it = m_definitions.find(name);
    if (it == m_definitions.end() || !it->second.secret)
        return;
    // Every layer is registered, not just the one in force: a file value hidden by an override is
    // still a secret.
    Log::addSecret(it->second.defaultValue);
    if (auto file = m_file.find(name); file != m_file.end())
        Log::addSecret(file->second);
    if (auto over = m_overrides.find(name); over != m_overrides.end())
        Log::addSecret(over->second);
    if (auto env = m_environment("PELORAX_" + name))
        Log::addSecret(*env);
}

}
