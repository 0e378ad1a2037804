#pragma once
#include "platform/device/SettingsError.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The layered settings of the program. Each setting is registered by the code that
// defines it, with its compiled default; the settings file (a JSON object) overrides the
// default, the environment (PELORAX_ + the name) overrides the file, and an override set
// by the command line or a test overrides them all. Values are texts; numbers and
// true/false in the file are read as their JSON text.
//
//     const auto& host = Settings::define("graphHost", "https://graph.example", "Graph API base");
//     Settings::instance().get("graphHost");
//
// Secret settings (tokens, passwords, keys) have every value they take registered with
// Log::addSecret, and entries() shows them masked.
class Settings {
public:
    struct Definition {
        std::string name;
        std::string defaultValue;
        std::string description;
        bool secret { false };
    };
    struct Entry {
        std::string name;
        std::string description;
        bool secret { false };
        // The value in force, "***" for a secret that has one.
        std::string shown;
        // "default", "file", "environment" or "override".
        std::string source;
    };
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    static Settings& instance();

    // Registers a setting; registering a name again keeps the first default and
    // description (and marks it secret if either registration does). Returns the name.
    static const std::string& define(std::string name, std::string defaultValue, std::string description = {}, bool secret = false);

    // $XDG_CONFIG_HOME/pelorax/config.json, or ~/.config/pelorax/config.json.
    static std::string defaultFilePath();

    // Reads the settings file. A missing file at the default path is no error; a file
    // given with --config must exist. Throws SettingsError naming the file and the fault.
    void loadFile(const std::string& path, bool mustExist);
    void setEnvironment(Environment environment);
    void setOverride(const std::string& name, std::string value);
    // Forgets the file and the overrides and reads the process environment again
    // (definitions stay): what each test starts from.
    void reset();

    // The value in force; empty for a name never defined and never set.
    std::string get(const std::string& name) const;
    int getInt(const std::string& name, int fallback) const;
    std::vector<Entry> entries() const;

private:
    Settings();
    std::optional<std::pair<std::string, std::string>> lookup(const std::string& name) const;
    void protect(const std::string& name) const;

    std::map<std::string, Definition> m_definitions;
    std::map<std::string, std::string> m_file;
    std::map<std::string, std::string> m_overrides;
    Environment m_environment;
};

}
