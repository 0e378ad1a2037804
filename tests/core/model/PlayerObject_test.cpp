#include "core/events/ProfileEvent.h"
#include "core/events/GameEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/model/Table.h"
#include "core/server/Server.h"
#include "support/NetLoopWait.h"
#include "support/RegistryHarness.h"

#include <gtest/gtest.h>

using namespace pelorax;
using nlohmann::json;

namespace {

// The events a player fires, by type, in order.
struct ProfileLog {
    std::vector<std::string> types;
    std::vector<platform::Subscription> subs;
    explicit ProfileLog(PlayerObject& p)
    {
        for (auto type : { ProfileEvent::PROFILE_UPDATED, ProfileEvent::FRIENDS_UPDATED, ProfileEvent::ITEM_PURCHASED,
                 ProfileEvent::MESSAGES_UPDATED })
            subs.push_back(p.addEventListener(type, [this](platform::Event& e) { types.push_back(e.type()); }));
    }
};

std::vector<std::string> friendLines(const PlayerObject& p)
{
    std::vector<std::string> out;
    for (auto& f : p.getFriends())
        out.push_back(f.id + (f.isBuddy ? " buddy" : " friend") + (f.online ? " online" : ""));
    return out;
}

}

TEST(PlayerObject, AppliesAFullProfileAndResetsWhatAReplyLeavesOut)
{
    PlayerObject p;
    ProfileLog log(p);
    EXPECT_EQ(p.getStatusLevel(), 1);
    EXPECT_EQ(p.getStatusLevelStr(), "");
    EXPECT_EQ(p.getBigChips(), 0);

    p.onReceivePlayer(json::parse(R"({"playerId":"p7","chips":"123456789012345678901234567890","playerName":"Ann",
        "facebookId":"fb7","tableId":"t9","privateTableId":"pt2","image":"female2","storeItems":[23,"24"],
        "statusLevel":3,"worldRank":42,"country":20,"achievements":[1,5],"joined":"2012-05-01"})"));
    EXPECT_EQ(p.getBigChips(), ChipAmount("123456789012345678901234567890"));
    EXPECT_EQ(p.getFirstName(), "Ann");
    EXPECT_EQ(p.getFacebookId(), "fb7");
    EXPECT_EQ(p.getPublicTableId(), "t9");
    EXPECT_EQ(p.getPrivateTableId(), "pt2");
    EXPECT_EQ(p.getImage(), "female2");
    EXPECT_TRUE(p.isPurchased(23));
    EXPECT_TRUE(p.isPurchased(24));
    EXPECT_FALSE(p.isPurchased(25));
    EXPECT_EQ(p.getStatusLevelStr(), "3. Multi Billionaire");
    EXPECT_EQ(p.getWorldRank(), 42);
    EXPECT_EQ(p.getCountryStr(), "Honk Kong");
    EXPECT_EQ(p.getAchievements(), (std::vector<int> { 1, 5 }));
    EXPECT_EQ(p.getDateJoined(), "2012-05-01");
    ASSERT_NE(p.getTable(), nullptr);
    EXPECT_EQ(p.getTable()->tableId, "t9");
    EXPECT_FALSE(p.getTable()->isPrivate);
    auto table = p.getTable();

    // The same table id keeps the table; a reply without keys empties or zeroes the rest
    // and keeps the table for getTable.
    p.onReceivePlayer(json::parse(R"({"playerId":"p7","tableId":"t9"})"));
    EXPECT_EQ(p.getTable(), table);
    p.onReceivePlayer(json::parse(R"({"playerId":"p7"})"));
    EXPECT_EQ(p.getBigChips(), 0);
    EXPECT_EQ(p.getFirstName(), "");
    EXPECT_EQ(p.getImage(), "");
    EXPECT_EQ(p.getPublicTableId(), "");
    EXPECT_EQ(p.getTable(), table);
    EXPECT_FALSE(p.isPurchased(23));
    EXPECT_TRUE(p.getAchievements().empty());
    EXPECT_EQ(p.getStatusLevel(), 0);
    EXPECT_EQ(p.getStatusLevelStr(), "Unknown");
    EXPECT_EQ(p.getCountryStr(), "Unknown");
    // Another table id makes a new table.
    p.onReceivePlayer(json::parse(R"({"playerId":"p7","tableId":"t10"})"));
    EXPECT_NE(p.getTable(), table);
    EXPECT_EQ(log.types, std::vector<std::string>(4, std::string(ProfileEvent::PROFILE_UPDATED)));
}

TEST(PlayerObject, ChipsAreReadExactlyAndAnUnreadableValueKeepsTheBalance)
{
    struct Case {
        const char* chips; // JSON text
        const char* balance;
    };
    const Case cases[] = {
        { R"("1500")", "1500" },
        { R"("-20")", "-20" },
        { "7000000000000000000000", "7000000000000000000000" }, // a JSON number beyond 64 bits
        { "9007199254740993", "9007199254740993" },             // an integer beyond a real's precision
        { "1.5e21", "1500000000000000000000" },
        // Not an amount: the balance stays at the 99 set before.
        { R"("")", "99" },
        { R"("12abc")", "99" },
        { R"("1234.56")", "99" },
        { "null", "99" },
        { "true", "99" },
        { R"({"v":1})", "99" },
    };
    for (const auto& c : cases) {
        PlayerObject p;
        p.setBigChips(99);
        EXPECT_NO_THROW(p.onReceivePlayer(json::parse(std::string(R"({"playerId":"p1","chips":)") + c.chips + "}")));
        EXPECT_EQ(p.getBigChips(), ChipAmount(c.balance)) << c.chips;
    }
    PlayerObject p;
    p.setBigChips(10);
    p.addBigChips(-25);
    EXPECT_EQ(p.getBigChips(), -15);
}

TEST(PlayerObject, StatusLevelNames)
{
    const std::pair<int, const char*> names[] = { { 1, "1. Novice" }, { 2, "2. Fish" }, { 4, "4. Big Dog" },
        { 5, "5. Pro" }, { 6, "6. Magician" }, { 7, "7. Royal" }, { 8, "8. Shark" }, { 9, "9. Top Dog" },
        { 10, "10. Pelorax Elite" }, { 0, "Unknown" }, { 11, "Unknown" }, { -1, "Unknown" } };
    for (auto [level, name] : names)
        EXPECT_EQ(PlayerObject::statusLevelName(level), name) << level;
}

TEST(PlayerObject, MergesBuddiesAndFriendsOnlineFirstComparingIdsByValue)
{
    PlayerObject p;
    ProfileLog log(p);
    // Friends before any buddies reply: the buddy list counts as empty.
    p.onReceiveFriends(json::parse(R"({"friends":[12,"30","40"]})"));
    EXPECT_EQ(friendLines(p), (std::vector<std::string> { "12 friend", "30 friend", "40 friend" }));
    // 12 is a buddy (as a text) and a friend (as a number): listed once, as a buddy.
    p.onReceiveBuddies(json::parse(R"({"buddies":["12",20]})"));
    EXPECT_EQ(friendLines(p), (std::vector<std::string> { "12 buddy", "20 buddy", "30 friend", "40 friend" }));
    p.onReceiveOnlineBuddies(json::parse(R"({"buddies":[20,99]})"));
    // Online in the friends list marks the buddy too; unknown online ids are ignored.
    p.onReceiveOnlineFriends(json::parse(R"({"friends":[40,"12",77]})"));
    EXPECT_EQ(friendLines(p),
        (std::vector<std::string> { "12 buddy online", "20 buddy online", "40 friend online", "30 friend" }));
    ASSERT_NE(p.getFriend("40"), nullptr);
    EXPECT_TRUE(p.getFriend("40")->online);
    EXPECT_EQ(p.getFriend("77"), nullptr);
    // A reply without its list empties that list.
    p.onReceiveBuddies(json::object());
    EXPECT_EQ(friendLines(p), (std::vector<std::string> { "12 friend online", "40 friend online", "30 friend" }));
    EXPECT_EQ(log.types, std::vector<std::string>(5, std::string(ProfileEvent::FRIENDS_UPDATED)));
}

TEST(PlayerObject, PurchasesAchievementsAndMessages)
{
    PlayerObject p;
    ProfileLog log(p);
    p.onReceivePlayerPurchase(json::parse(R"({"data":{"code":12,"error":"poor"},"itemId":7})"));
    p.onReceivePlayerPurchase(json::parse(R"({"data":null,"itemId":7})"));
    EXPECT_FALSE(p.isPurchased(7));
    p.onReceivePlayerPurchase(json::parse(R"({"data":{},"itemId":7})"));
    EXPECT_TRUE(p.isPurchased(7));
    p.onReceiveAchievements(json::parse(R"({"playerId":"p1","achievements":[4]})"));
    EXPECT_EQ(p.getAchievements(), (std::vector<int> { 4 }));
    p.onReceiveAchievements(json::parse(R"({"playerId":"p1"})"));
    EXPECT_TRUE(p.getAchievements().empty());
    p.onReceiveMessages(json::parse(R"({"messages":[{"title":"Hi"}]})"));
    EXPECT_EQ(p.getMessages().size(), 1u);
    EXPECT_EQ(log.types,
        (std::vector<std::string> { std::string(ProfileEvent::ITEM_PURCHASED), std::string(ProfileEvent::PROFILE_UPDATED),
            std::string(ProfileEvent::PROFILE_UPDATED), std::string(ProfileEvent::MESSAGES_UPDATED) }));
}

// The profile request gate, against a local management API.
TEST(PlayerObjectGate, OneRequestAtATimeAndAFailedOneLetsTheNextAskAgain)
{
    test::RegistryHarness h;
    h.login();
    const std::string path = "/management/profile/p2";
    h.admin.script(path, R"({"playerId":"p2","chips":"5"})");
    auto p = h.game().getPlayerStore().getPlayerById("p2"); // asks at once
    p->update();
    p->updateMini();
    EXPECT_EQ(h.sentTo(path).size(), 1u);
    EXPECT_TRUE(p->isUpdatePending());
    ASSERT_TRUE(h.settle());
    EXPECT_FALSE(p->isUpdatePending());
    EXPECT_EQ(p->getBigChips(), 5);
    h.sent.clear();
    p->update();
    EXPECT_EQ(h.sentTo(path).size(), 1u);
    ASSERT_TRUE(h.settle());

    // A failed request lets the next update ask again.
    h.admin.script(path, R"({"code":500,"error":"down"})", 500);
    h.sent.clear();
    p->update();
    ASSERT_TRUE(h.settle());
    EXPECT_FALSE(p->isUpdatePending());
    p->update();
    EXPECT_EQ(h.sentTo(path).size(), 2u);
    ASSERT_TRUE(h.settle());

    // A request still outstanding at a new login does not hold the new session's gate.
    h.admin.hold(path);
    p->update();
    EXPECT_TRUE(p->isUpdatePending());
    h.admin.script("/management/mobile/login", R"({"authToken":"t2","playerId":"p1"})");
    h.server().login("fb-user", "fb-token-0002");
    ASSERT_TRUE(test::runUntil(h.loop, [&] { return h.server().getLoginToken() == "t2"; }));
    EXPECT_FALSE(p->isUpdatePending());
    h.admin.release();
    ASSERT_TRUE(h.settle());

    // Logged out, nothing can go out, and the gate stays open for the next login.
    h.server().setLoggedIn(false);
    h.sent.clear();
    p->update();
    EXPECT_FALSE(p->isUpdatePending());
    EXPECT_TRUE(h.sent.empty());
    // Without an id (the local player before login) nothing is sent, but the flag is set
    // until the login reply clears it.
    PlayerObject local;
    local.update();
    EXPECT_TRUE(local.isUpdatePending());
}
