#include "LocalWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

using nlohmann::json;

namespace {

TEST(WorldSeed, TheShippedWorldSeedsWithEveryKindOfTable)
{
    auto path = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "localserver" / "world.json";
    localserver::World world(localserver::World::readSeed(path.string()));
    bool vip = false, locked = false, open = false;
    for (auto& t : world.tables()) {
        vip = vip || t.vip;
        locked = locked || !t.password.empty();
    }
    world.with([&](localserver::WorldState& s) {
        for (auto& [id, t] : s.tables)
            open = open || (t.isPrivate && t.table.password.empty());
        EXPECT_EQ(s.chipPackages.size(), 5u);
        EXPECT_EQ(s.achievements.size(), 77u);
        ASSERT_TRUE(s.findPlayerByFacebookId(s.rules.loginAs));
    });
    EXPECT_TRUE(vip && locked && open);
    EXPECT_FALSE(world.botPlayers().empty());
}

TEST(WorldSeed, ASeedThatDoesNotHoldTogetherIsRefusedWithItsFault)
{
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* says;
    } cases[] = {
        { "not an object", [](json& s) { s = json::array(); }, "JSON object" },
        { "two players with one id", [](json& s) { s["players"][1]["playerId"] = "p1"; }, "playerId" },
        { "two players with one Facebook id", [](json& s) { s["players"][1]["facebookId"] = "fb-ann"; }, "facebookId" },
        { "negative chips", [](json& s) { s["players"][0]["chips"] = -5; }, "chips" },
        { "an unknown friend", [](json& s) { s["players"][0]["friends"] = json::array({ "p9" }); }, "unknown friend" },
        { "a table without blinds", [](json& s) { s["tables"][0].erase("smallBlind"); }, "blinds" },
        { "buy-ins the wrong way round", [](json& s) { s["tables"][0]["minBuyIn"] = 20000; }, "buy-ins" },
        { "a private table of nobody", [](json& s) { s["tables"][3]["owner"] = "p9"; }, "owner" },
        { "a package without chips", [](json& s) { s["chipPackages"][0].erase("chips"); }, "chips" },
        { "a gift priced in words", [](json& s) { s["gifts"][0]["price"] = "cheap"; }, "prices" },
        { "rules that are a list", [](json& s) { s["rules"] = json::array(); }, "rules" },
    };
    for (auto& c : cases) {
        auto seed = test::LocalWorld::seed();
        c.spoil(seed);
        try {
            localserver::World world(seed);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const localserver::World::SeedError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(WorldSeed, FriendsAndBuddiesGoBothWays)
{
    auto seed = test::LocalWorld::seed();
    seed["players"][2]["buddies"] = json::array({ "p1" });
    localserver::World world(seed);
    world.with([](localserver::WorldState& s) {
        EXPECT_EQ(s.findPlayer("p2")->friends, std::vector<std::string> { "p1" });
        EXPECT_EQ(s.findPlayer("p1")->buddies, std::vector<std::string> { "p3" });
    });
}

}
