/*
 * Feeds leaderboard replies into the server object as events and checks what the store then holds
 * and announces. Each reply replaces the rows of one list and fires that list's update event,
 * whose type is collected for the comparison at the end. The checks follow each dispatch directly,
 * without settling a loop in between.
 */
#include "core/events/GameEvent.h"
#include "core/events/LeaderboardEvent.h"
#include "core/server/Server.h"
#include "core/stores/LeaderboardStore.h"
#include "support/RegistryHarness.h"

#include <gtest/gtest.h>

using namespace pelorax;
using nlohmann::json;

TEST(LeaderboardStore, EachReplyRefillsItsOwnListInPlace)
{
    test::RegistryHarness h;
    auto& store = h.game().getLeaderboardStore();
    std::vector<std::string> fired;
    std::vector<platform::Subscription> subs;
    for (auto type : { LeaderboardEvent::GLOBAL_UPDATED, LeaderboardEvent::FRIENDS_UPDATED, LeaderboardEvent::COUNTRY_UPDATED })
        subs.push_back(store.addEventListener(type, [&](platform::Event& e) { fired.push_back(e.type()); }));
    // Held by reference across the replies: the later checks see the new rows through it because
    // the store refills the same list object.
    const auto& global = store.getGlobalLeaderboard();

    // The rows mix numbers and texts: id 12 is read as "12", rank 1 as "1" and country "20" as 20.
    // The chip count, 9 × 10^19, is above the 64-bit limit of about 1.8 × 10^19.
    h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_LEADERBOARD_GLOBAL,
        json::parse(R"([{"id":12,"fbId":"fb12","chips":"90000000000000000000","name":"Ann","rank":1,"country":"20"},
                        {"id":"13","name":"Bo","rank":2,"country":59}])")));
    // Fatal on a mismatch, since the lines below index both rows.
    ASSERT_EQ(global.size(), 2u);
    EXPECT_EQ(&global, &store.getGlobalLeaderboard());
    EXPECT_EQ(global[0].id, "12");
    EXPECT_EQ(global[0].fbId, "fb12");
    EXPECT_EQ(global[0].chips, ChipAmount("90000000000000000000"));
    EXPECT_EQ(global[0].name, "Ann");
    EXPECT_EQ(global[0].rank, "1");
    EXPECT_EQ(global[0].country, 20);
    EXPECT_FALSE(global[0].online);
    EXPECT_EQ(global[1].id, "13");

    // A reply without rows empties the list; the other lists are their own.
    h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_LEADERBOARD_GLOBAL, nullptr));
    EXPECT_TRUE(global.empty());
    h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_LEADERBOARD_FRIENDS, json::parse(R"([{"id":"f1"}])")));
    h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_LEADERBOARD_COUNTRY, json::parse(R"([{"id":"c1"},{"id":"c2"}])")));
    EXPECT_EQ(store.getFriendsLeaderboard().size(), 1u);
    EXPECT_EQ(store.getCountryLeaderboard().size(), 2u);
    // The global type stands twice because the reply without rows is announced too.
    EXPECT_EQ(fired,
        (std::vector<std::string> { std::string(LeaderboardEvent::GLOBAL_UPDATED), std::string(LeaderboardEvent::GLOBAL_UPDATED),
            std::string(LeaderboardEvent::FRIENDS_UPDATED), std::string(LeaderboardEvent::COUNTRY_UPDATED) }));
}
