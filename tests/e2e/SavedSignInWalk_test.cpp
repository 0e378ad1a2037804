#include "e2e/ClientUnderTest.h"
#include "e2e/LocalStack.h"
#include "e2e/Walk.h"

#include "core/model/PlayerObject.h"
#include "support/DeviceSandbox.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <sys/stat.h>

namespace {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}

// A second start as a player meets it: signed in once through the device login, the player
// starts the client again after the local servers have been restarted (a later scripts/run),
// and the saved sign-in takes him to the lobby at once, with no tap and no login wait.
TEST(Walk, ASavedSignInOutlivesARestartOfTheServers)
{
    std::unique_ptr<e2e::LocalStack> servers;
    try {
        servers = std::make_unique<e2e::LocalStack>();
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    if (!servers->owned())
        GTEST_SKIP() << "the local servers are scripts/run's; this walk restarts servers of its own";
    // The client's local objects, the saved sign-in among them, outlive each client.
    test::DeviceSandbox saved;
    auto objects = saved.path() + "/local";
    auto shots = e2e::snapshotFolder("saved-sign-in");
    {
        e2e::ClientUnderTest first(*servers, shots, false, objects);
        ASSERT_TRUE(first.waitFor("login-page", [&] { return first.shown("loginBtn") != nullptr; })) << first.report();
        ASSERT_TRUE(first.tap("loginBtn"));
        ASSERT_TRUE(first.waitFor("lobby", [&] { return first.shown("playNow") != nullptr; }, 30)) << first.report();
    }
    auto token = nlohmann::json::parse(readFile(objects + "/facebook.json"), nullptr, false);
    ASSERT_TRUE(token.is_object() && token["accessToken"]["token"].is_string()) << "no sign-in was saved";

    servers->restart();
    // The servers keep the sign-in, but not the token itself, in a file of their own.
    auto kept = std::filesystem::path(servers->state()) / "sign-ins.json";
    struct stat info {};
    ASSERT_EQ(::stat(kept.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(readFile(kept).find(token["accessToken"]["token"].get<std::string>()), std::string::npos);

    e2e::ClientUnderTest second(*servers, shots, false, objects);
    // The lobby shows only once the login has succeeded; a refused sign-in would bring the
    // login page and the login's 30 s instead.
    ASSERT_TRUE(second.waitFor("lobby-at-once", [&] { return second.shown("playNow") != nullptr; }, 15)) << second.report();
    EXPECT_EQ(second.shown("loginBtn"), nullptr);
    EXPECT_EQ(e2e::localPlayer().getFacebookId(), token["accessToken"]["userId"].get<std::string>());
    second.snapshot("lobby-at-once");
}
