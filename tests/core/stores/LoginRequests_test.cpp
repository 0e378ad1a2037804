#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/Server.h"
#include "support/RegistryHarness.h"

#include <gtest/gtest.h>

using namespace pelorax;

// What the registry's components ask for after a login, in the registry's order, and
// after every later update of the local profile.
TEST(LoginRequests, TheCataloguesThenTheLeaderboardsOfTheLocalProfile)
{
    test::RegistryHarness h;
    h.admin.script("/management/mobile/login", R"({"authToken":"tok","playerId":"p1","country":44})");
    h.server().login("fb-user", "fb-token");
    ASSERT_TRUE(h.settle());
    auto expected = std::vector<std::string> { "GET /management/mobile/login?fbUsername=fb-user&fbToken=***" };
    for (auto& r : test::RegistryHarness::loginCatalogueRequests())
        expected.push_back(r);
    // The login reply applied to the local player: its country is the one asked for.
    expected.push_back("GET /management/profile/p1/friendsLeaderBoard");
    expected.push_back("GET /management/leaderboards/country/44?first=1&length=50");
    EXPECT_EQ(h.sent, expected);

    // An avatar change is an update of the local profile.
    h.sent.clear();
    h.game().getPlayerStore().getLocalPlayer()->setImage("male1");
    EXPECT_EQ(h.sent,
        (std::vector<std::string> { "POST /management/profile/p1/image?image=male1",
            "GET /management/profile/p1/friendsLeaderBoard", "GET /management/leaderboards/country/44?first=1&length=50" }));
    ASSERT_TRUE(h.settle());
}
