/*
 * Checks that the PlayerStore keeps one PlayerObject for an id and passes server events on to the
 * right one. Each test starts logged in as p1, with the login reply already applied to the local
 * player. Events are then dispatched on the server by hand or come from scripted replies when the
 * harness settles, and the effect is read from the player objects. The request log matters as
 * much, since creating a player also asks for its profile.
 */
#include "core/events/GameEvent.h"
#include "core/events/HouseEvent.h"
#include "core/events/ProfileEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/ReplyLimits.h"
#include "core/server/Server.h"
#include "support/RegistryHarness.h"

#include <gtest/gtest.h>

using namespace pelorax;
using nlohmann::json;

namespace {

struct PlayerStoreTest : ::testing::Test {
    test::RegistryHarness h;
    PlayerStore& store() { return h.game().getPlayerStore(); }
    // The tests expect h.sent to hold only what they cause themselves, so they rely on it being
    // empty once this login is done.
    void SetUp() override { h.login({ { "playerId", "p1" }, { "playerName", "Me" }, { "chips", "250" } }); }
};

}

TEST_F(PlayerStoreTest, TheLoginReplyIsTheLocalProfile)
{
    auto local = store().getLocalPlayer();
    EXPECT_EQ(local->getId(), "p1");
    EXPECT_EQ(local->getFirstName(), "Me");
    EXPECT_EQ(local->getBigChips(), 250);
    // Lookup returns the local player object itself and not a second one for the same id, so a
    // change made through either is seen by both.
    EXPECT_EQ(store().getPlayerById("p1"), local);
    // The link's hooks reach the local player.
    h.server().hooks().setLocalPlayerChips(ChipAmount(77));
    EXPECT_EQ(local->getBigChips(), 77);
}

TEST_F(PlayerStoreTest, LooksUpCreatesOnceAndRoutesRepliesById)
{
    // Passing false only looks: an unknown id gives null, and nobody is created or asked for. An
    // empty id gives null even when creating is allowed.
    EXPECT_EQ(store().getPlayerById("p9", false), nullptr);
    EXPECT_EQ(store().getPlayerById("", true), nullptr);
    // An id longer than any real one names nobody: nothing is kept or asked for.
    EXPECT_EQ(store().getPlayerById(std::string(ReplyLimits::kIdBytes + 1, '7')), nullptr);
    EXPECT_TRUE(h.sent.empty());

    h.admin.script("/management/profile/p9", R"({"playerId":"p9","playerName":"Nine"})");
    auto first = store().getPlayerById("p9");
    // Looked up again while the first profile request is unanswered: the same object comes back
    // and no second GET goes out.
    auto second = store().getPlayerById("p9");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->getId(), "p9");
    EXPECT_EQ(first->getFirstName(), ""); // its initial values until the profile arrives
    EXPECT_EQ(h.sent, (std::vector<std::string> { "GET /management/profile/p9" }));
    int updated = 0;
    auto sub = first->addEventListener(ProfileEvent::PROFILE_UPDATED, [&](platform::Event&) { ++updated; });
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(first->getFirstName(), "Nine");
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(store().getPlayerById("p9", false), first);

    // A reply for a player never looked up creates it (it asks for its own profile) and
    // is applied to it.
    h.sent.clear();
    // The id is the number 44 here, yet the player is found under the text "44", so the JSON type
    // of an id does not matter.
    h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_PLAYER, { { "playerId", 44 }, { "playerName", "New" } }));
    auto created = store().getPlayerById("44", false);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->getFirstName(), "New");
    EXPECT_EQ(h.sent, (std::vector<std::string> { "GET /management/profile/44" }));
    ASSERT_TRUE(h.settle());

    // The friends lists, purchases and achievements are routed too.
    h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_BUDDIES, { { "buddies", { "p9" } } }));
    EXPECT_EQ(store().getLocalPlayer()->getFriends().size(), 1u);
    h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_PLAYERPURCHASE, { { "data", json::object() }, { "itemId", 3 } }));
    EXPECT_TRUE(store().getLocalPlayer()->isPurchased(3));
    // This reply names its player and goes to p9, while the buddies and purchase replies above
    // carry no player id and land on the local player.
    h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_ACHIEVEMENTS, { { "playerId", "p9" }, { "achievements", { 8 } } }));
    EXPECT_EQ(first->getAchievements(), (std::vector<int> { 8 }));
    ASSERT_TRUE(h.settle());
}

TEST_F(PlayerStoreTest, StandingUpRefreshesOnlyTheLocalPlayer)
{
    h.server().dispatchEvent(HouseEvent(HouseEvent::TABLE_STANDUP, { { "playerId", "p5" }, { "seatNumber", 2 } }));
    EXPECT_EQ(store().getPlayerById("p5", false), nullptr);
    EXPECT_TRUE(h.sent.empty());

    // Holding the reply keeps the first refresh outstanding, so the second TABLE_STANDUP finds it
    // pending and two events cause one GET.
    h.admin.hold("/management/profile/p1");
    h.server().dispatchEvent(HouseEvent(HouseEvent::TABLE_STANDUP, { { "playerId", "p1" }, { "seatNumber", 2 } }));
    h.server().dispatchEvent(HouseEvent(HouseEvent::TABLE_STANDUP, { { "playerId", "p1" }, { "seatNumber", 2 } }));
    EXPECT_EQ(h.sent, (std::vector<std::string> { "GET /management/profile/p1" }));
    h.admin.release();
    ASSERT_TRUE(h.settle());
}

TEST_F(PlayerStoreTest, ASecondLocalPlayerTakesTheRepliesFromThenOn)
{
    auto replacement = std::make_shared<PlayerObject>();
    // A new PlayerObject has no id until it is given one, and p1 is what the reply below is routed
    // by.
    replacement->setId("p1");
    store().setLocalPlayer(replacement);
    h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_PLAYER, { { "playerId", "p1" }, { "playerName", "Again" } }));
    EXPECT_EQ(replacement->getFirstName(), "Again");
    EXPECT_EQ(store().getPlayerById("p1"), replacement);
}
