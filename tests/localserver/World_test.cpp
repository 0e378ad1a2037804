/*
 * Tests how a World is built from its JSON seed. One test loads the world.json file and checks
 * that it holds the situations the screens need, reading the state inside the callback given to
 * World::with. The others start from the small test seed: one spoils it in a single way per case
 * and expects a SeedError naming the fault, and the last checks that a one-sided buddy entry is
 * completed on the other side. Changing either seed can therefore break tests here that name its
 * players and tables by position or id.
 */
#include "LocalWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

using nlohmann::json;

namespace {

// The shipped world is what the walks through the screens rely on: its first player's
// friends at tables, the three kinds of private table, an item too dear, rankings of
// several pages, the seeded notifications and both kinds of bot answer.
TEST(WorldSeed, TheShippedWorldHoldsWhatTheScreensWalkThrough)
{
    // Found from this source file's own path as the compiler saw it, so the working directory does
    // not matter as long as that path is absolute.
    auto path = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "localserver" / "world.json";
    localserver::World world(localserver::World::readSeed(path.string()));
    EXPECT_FALSE(world.botPlayers("").empty());
    world.with([&](localserver::WorldState& s) {
        EXPECT_EQ(s.chipPackages.size(), 5u);
        EXPECT_FALSE(s.ticker.empty());
        auto* me = s.findPlayerByFacebookId(s.rules.loginAs);
        // An ASSERT here leaves only the callback, which is enough because nothing in the test
        // follows it. The checks below all use me.
        ASSERT_TRUE(me);
        auto contains = [](const std::vector<std::string>& list, const std::string& id) {
            return std::find(list.begin(), list.end(), id) != list.end();
        };

        // Online friends and buddies at public tables, where the table counts them.
        int friendsAtTables = 0;
        std::map<std::string, int> kept;
        for (auto& [id, p] : s.players)
            if (!p.seatedTableId.empty())
                ++kept[p.seatedTableId];
        // Follows the first player's friends who are shown at a table. Each must be an online bot
        // whose kept seat is at that same public table.
        for (auto& id : me->friends) {
            auto* f = s.findPlayer(id);
            if (f->tableId.empty())
                continue;
            ++friendsAtTables;
            EXPECT_TRUE(s.online(*f) && f->bot) << id;
            EXPECT_EQ(f->seatedTableId, f->tableId) << id;
            EXPECT_FALSE(s.findTable(f->tableId)->isPrivate) << id;
        }
        EXPECT_GE(friendsAtTables, 2);
        bool vipInPlay = false;
        for (auto& [id, t] : s.tables) {
            // kept was counted from the players, t.seated comes from the table, and the two must
            // agree for each table. Looking up a table where nobody keeps a seat gives 0, so empty
            // tables are checked too.
            EXPECT_EQ(t.seated, kept[id]) << id;
            vipInPlay = vipInPlay || (t.table.vip && t.seated > 0);
        }
        EXPECT_TRUE(vipInPlay);

        // The first player sees a private table of each kind: locked (with its seat
        // password), seat password only, neither.
        std::set<std::pair<bool, bool>> kinds;
        // Each pair is (locked, has a seat password), taken from private tables owned by the first
        // player, a friend or a buddy. The pair (true, false) is not asked for.
        for (auto& [id, t] : s.tables)
            if (t.isPrivate && (t.owner == me->profile.playerId || contains(me->friends, t.owner) || contains(me->buddies, t.owner)))
                kinds.insert({ t.locked, !t.table.password.empty() });
        EXPECT_TRUE(kinds.count({ true, true }) && kinds.count({ false, true }) && kinds.count({ false, false }));

        // A wealth item on the first page that the first player cannot afford.
        bool tooDear = false;
        // One item has to meet all the conditions at once: an id from 1 to 10, a price above the
        // first player's chips, and not already owned.
        for (auto& i : s.items) {
            int id = i["itemID"];
            tooDear = tooDear || (id >= 1 && id <= 10 && i["price"].get<std::int64_t>() > me->profile.chips
                                     && std::find(me->storeItems.begin(), me->storeItems.end(), id) == me->storeItems.end());
        }
        EXPECT_TRUE(tooDear);

        // Rankings and the friends panel run to three pages of four or more.
        std::size_t country = 0;
        // The first player is counted here as well, as one of the players of that country.
        for (auto& [id, p] : s.players)
            country += p.profile.country == me->profile.country ? 1 : 0;
        // A set, so that somebody who is both friend and buddy counts once.
        std::set<std::string> circle(me->friends.begin(), me->friends.end());
        circle.insert(me->buddies.begin(), me->buddies.end());
        EXPECT_GT(s.players.size(), 8u * 4);
        // More than 8 is what a third page of four takes: 9 entries make pages of 4, 4 and 1.
        EXPECT_GT(country, 8u);
        EXPECT_GT(circle.size(), 8u);

        // A buddy request and then a level-up wait for the first player.
        ASSERT_GE(me->notifications.size(), 2u);
        // The order is part of the check: the request has to come before the level-up.
        EXPECT_EQ(me->notifications[0].type, 0);
        EXPECT_TRUE(s.findPlayer(me->notifications[0].message.value("buddyId", "")));
        EXPECT_EQ(me->notifications[1].type, 4);
        int newMessages = 0;
        for (auto& m : me->messages)
            newMessages += m["new"].get<bool>() ? 1 : 0;
        // Some messages must be new and some already read, so both looks of the list can be seen.
        EXPECT_TRUE(newMessages > 0 && newMessages < static_cast<int>(me->messages.size()));

        // Bots outside the first player's circle answer buddy requests both ways.
        std::set<bool> answers;
        // Bots already in the circle are left out, as a request to them would show nothing. Two
        // entries in the set mean that both true and false occur.
        for (auto& [id, p] : s.players)
            if (p.bot && !circle.count(id))
                answers.insert(p.acceptsBuddies);
        EXPECT_EQ(answers.size(), 2u);

        // Achievements 0 to 76; the first win's is one the first player has still to earn.
        std::set<int> ids;
        for (auto& a : s.achievements)
            ids.insert(a["achievementID"].get<int>());
        // 77 different ids with 76 as the largest leave no gap from 0 up, provided none is
        // negative.
        EXPECT_EQ(ids.size(), 77u);
        EXPECT_EQ(*ids.rbegin(), 76);
        EXPECT_TRUE(ids.count(s.rules.firstWinAchievementId));
        EXPECT_EQ(std::count(me->achievements.begin(), me->achievements.end(), s.rules.firstWinAchievementId), 0);
        EXPECT_FALSE(s.rules.rouletteClosed);
    });
}

// Each case makes one change to a fresh copy of the test seed. The changes address players, tables
// and other entries by index, so reordering that seed alters what a case spoils.
TEST(WorldSeed, ASeedThatDoesNotHoldTogetherIsRefusedWithItsFault)
{
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        // A piece of text the error message must contain. It ties the refusal to the intended
        // fault, so a seed refused for some other reason does not pass unnoticed.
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
        { "a person keeping a seat", [](json& s) { s["players"][0]["tableId"] = "t1"; }, "only a bot" },
        { "a seat kept at a private table", [](json& s) { s["players"][1]["tableId"] = "x1"; }, "no public table" },
        { "a seat kept with too few chips", [](json& s) { s["players"][1]["tableId"] = "t1"; s["players"][1]["tableChips"] = 5; }, "tableChips" },
        { "chips at no table", [](json& s) { s["players"][1]["tableChips"] = 3000; }, "tableChips" },
        { "a bot that answers maybe", [](json& s) { s["players"][1]["buddyAnswer"] = "maybe"; }, "buddyAnswer" },
        { "a public table with a password", [](json& s) { s["tables"][0]["sitPassword"] = "x"; }, "password" },
        { "two achievements with one id", [](json& s) { s["achievements"].push_back(s["achievements"][0]); }, "achievement" },
    };
    for (auto& c : cases) {
        // Taken anew for each case, otherwise an earlier case's fault would still be there and
        // could be reported first.
        auto seed = test::LocalWorld::seed();
        c.spoil(seed);
        try {
            localserver::World world(seed);
            // Reached only if the constructor accepted the seed. The failure is recorded without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const localserver::World::SeedError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// The seed names p1 as a buddy of the third player, p3, and the world must add p3 to p1's buddies
// by itself. The friendship of p1 and p2 is checked from p2's side.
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
