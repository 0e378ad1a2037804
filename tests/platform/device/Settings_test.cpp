/*
 * Checks how a setting's value is chosen from four layers, from weakest to strongest: the compiled
 * default, the file, the environment and the override. Settings is one shared instance, so tests
 * reset it or use a sandbox, and then fill the layers they need. A bad file is refused with an
 * error that names it and changes nothing. Values of a setting defined as secret are masked in the
 * list of entries and in log text, whichever layer they came from.
 */
#include "platform/device/Settings.h"
#include "platform/log/Log.h"
#include "support/DeviceSandbox.h"

#include <gtest/gtest.h>

#include <map>

using platform::Settings;
using platform::SettingsError;

namespace {

// The environment a test sees: only what it puts here.
Settings::Environment fakeEnvironment(std::map<std::string, std::string> values)
{
    // The map is captured by value, because the returned function is used after the argument is
    // gone.
    return [values](const std::string& name) -> std::optional<std::string> {
        auto it = values.find(name);
        // No value means the variable is not set, which differs from one set to an empty text.
        return it == values.end() ? std::nullopt : std::optional(it->second);
    };
}

// define returns the setting's name, which serves as the key below. Both calls run during static
// initialisation, before any test starts.
const std::string& kHost = Settings::define("testHost", "default.example", "a host");
// The last argument marks the setting as secret, so its values are masked in entries and logs.
const std::string& kPassword = Settings::define("testPassword", "compiled-secret-1", "a password", true);

}

TEST(Settings, LaterLayersWin)
{
    test::DeviceSandbox sandbox;
    auto& settings = Settings::instance();
    auto file = sandbox.write("config.json", R"({ "testHost": "file.example", "testPort": 5673, "testFlag": true })");
    struct Case {
        bool loadFile;
        std::map<std::string, std::string> environment;
        const char* override;
        const char* expected;
        const char* source;
    };
    // Each row adds a stronger layer, except the fourth, which leaves out the file to show that
    // the environment also wins directly over the default.
    Case cases[] = {
        { false, {}, nullptr, "default.example", "default" },
        { true, {}, nullptr, "file.example", "file" },
        { true, { { "PELORAX_testHost", "env.example" } }, nullptr, "env.example", "environment" },
        { false, { { "PELORAX_testHost", "env.example" } }, nullptr, "env.example", "environment" },
        { true, { { "PELORAX_testHost", "env.example" } }, "cli.example", "cli.example", "override" },
    };
    for (auto& c : cases) {
        // Drops what the previous row loaded; without it the fourth row would still have the
        // file's value.
        settings.reset();
        settings.setEnvironment(fakeEnvironment(c.environment));
        if (c.loadFile)
            settings.loadFile(file, true);
        if (c.override)
            settings.setOverride(kHost, c.override);
        EXPECT_EQ(settings.get(kHost), c.expected) << c.source;
        for (auto& entry : settings.entries())
            if (entry.name == kHost) {
                // The source must name the layer the value came from, since a right value alone
                // could hide a wrong origin.
                EXPECT_EQ(entry.source, c.source);
            }
    }
    // Numbers and true/false in the file read as their JSON text.
    settings.reset();
    settings.loadFile(file, true);
    // testPort and testFlag are not defined above, yet names found only in the file can be read.
    EXPECT_EQ(settings.get("testPort"), "5673");
    EXPECT_EQ(settings.get("testFlag"), "true");
    EXPECT_EQ(settings.getInt("testPort", 0), 5673);
}

TEST(Settings, MalformedFileNamesTheFileAndTheFault)
{
    test::DeviceSandbox sandbox;
    struct Case {
        const char* text;
        const char* fault;
    };
    // The first row is cut short, the second is valid JSON of the wrong kind, and the last two
    // hold a value that has no plain text form.
    Case cases[] = {
        { R"({ "testHost": "a", )", "not valid JSON" },
        { R"([ "testHost" ])", "must hold a JSON object of settings, not array" },
        { R"({ "testHost": { "nested": 1 } })", "setting \"testHost\" must be a text, a number or true/false, not object" },
        { R"({ "testHost": null })", "setting \"testHost\" must be a text, a number or true/false, not null" },
    };
    for (auto& c : cases) {
        auto file = sandbox.write("bad.json", c.text);
        try {
            Settings::instance().loadFile(file, true);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const SettingsError& e) {
            // Searching backwards from position 0 can only match at the start, so this checks that
            // the message begins with the file's name.
            EXPECT_EQ(std::string(e.what()).rfind("settings file " + file + ": ", 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
        // A bad file leaves the settings as they were.
        EXPECT_EQ(Settings::instance().get(kHost), "default.example");
    }
    auto missing = sandbox.path() + "/missing.json";
    // The second argument says whether the file must exist: a missing optional file is passed
    // over, a missing required one throws.
    EXPECT_NO_THROW(Settings::instance().loadFile(missing, false));
    EXPECT_THROW(Settings::instance().loadFile(missing, true), SettingsError);
}

TEST(Settings, SecretsAreMaskedWhereverTheyComeFrom)
{
    test::DeviceSandbox sandbox;
    auto& settings = Settings::instance();
    settings.loadFile(sandbox.write("config.json", R"({ "testPassword": "file-secret-2" })"), true);
    EXPECT_EQ(settings.get(kPassword), "file-secret-2");
    // The compiled default stays masked even though the file's value has replaced it.
    EXPECT_EQ(platform::Log::redact("login with file-secret-2 and compiled-secret-1"), "login with *** and ***");
    settings.setEnvironment(fakeEnvironment({ { "PELORAX_testPassword", "env-secret-3" } }));
    // No get comes between: setting the environment is enough for its secret to be masked.
    EXPECT_EQ(platform::Log::redact("env-secret-3"), "***");
    for (auto& entry : settings.entries())
        if (entry.name == kPassword) {
            EXPECT_EQ(entry.shown, "***");
        }
}
