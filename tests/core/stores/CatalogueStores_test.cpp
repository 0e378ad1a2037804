#include "core/events/GameEvent.h"
#include "core/events/GiftEvent.h"
#include "core/events/ItemEvent.h"
#include "core/events/TableEvent.h"
#include "core/model/Table.h"
#include "core/server/Server.h"
#include "core/stores/AchievementList.h"
#include "core/stores/GiftStore.h"
#include "core/stores/ItemStore.h"
#include "core/stores/PrivateTableStore.h"
#include "support/RegistryHarness.h"

#include <gtest/gtest.h>

using namespace pelorax;
using nlohmann::json;

TEST(AchievementList, KeepsTheTextsOfIdsALaterReplyLeavesOut)
{
    test::RegistryHarness h;
    auto& list = h.game().getAchievementList();
    auto fire = [&](const char* reply) { h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_ACHIEVEMENTLIST, json::parse(reply))); };
    fire(R"({"Achievements":[{"achievementID":1,"name":"First","description":"Win a hand"},{"achievementID":"2","name":"Two"}]})");
    fire(R"({"Achievements":[{"achievementID":2,"name":"Second","description":"Win two"}]})");
    fire(R"({})");
    EXPECT_EQ(list.getName(1), "First");
    EXPECT_EQ(list.getDescription(1), "Win a hand");
    EXPECT_EQ(list.getName(2), "Second");
    EXPECT_EQ(list.getName(3), std::nullopt);
    EXPECT_EQ(list.getDescription(3), std::nullopt);
}

TEST(PrivateTableStore, AsksAfterEveryFriendsReplyAndBuildsPrivateTables)
{
    test::RegistryHarness h;
    h.login();
    auto& store = h.game().getPrivateTableStore();
    int updated = 0;
    auto sub = store.addEventListener(TableEvent::PRIVATETABLES_UPDATED, [&](platform::Event&) { ++updated; });
    h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_FRIENDS, json::parse(R"({"friends":[]})")));
    EXPECT_EQ(h.sent, (std::vector<std::string> { "GET /management/profile/p1/privateTables" }));
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(updated, 1); // the stand-in's "{}": no tables, still reported

    h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_PRIVATETABLES, json::parse(R"({"privateTables":[
        {"tableId":"t1","name":"Ours","numPlayers":12,"smallBlind":"50","bigBlind":"100","minBuyIn":"1000",
         "maxBuyIn":"10000","password":"","hasPassword":true},
        {"tableId":"t2","name":"Locked","numPlayers":"3","smallBlind":5,"bigBlind":10,"minBuyIn":100,
         "maxBuyIn":1000,"password":"secret"}]})")));
    const auto& tables = store.getPrivateTables();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0]->tableId, "t1");
    EXPECT_TRUE(tables[0]->isPrivate);
    EXPECT_FALSE(tables[0]->hasPassword);
    EXPECT_TRUE(tables[0]->hasSitPassword);
    EXPECT_EQ(tables[0]->numPlayers, 9);
    EXPECT_EQ(tables[0]->minBlindS, "50");
    EXPECT_EQ(tables[0]->maxBlindS, "100");
    EXPECT_FALSE(tables[0]->getIsVIP());
    EXPECT_TRUE(tables[1]->hasPassword);
    EXPECT_FALSE(tables[1]->hasSitPassword);
    EXPECT_EQ(tables[1]->numPlayers, 3);
    EXPECT_EQ(tables[1]->minBuyInS, "100");
    EXPECT_EQ(updated, 2);
}

TEST(GiftAndItemStores, EachReplyReplacesTheWholeCatalogue)
{
    test::RegistryHarness h;
    auto& gifts = h.game().getGiftStore();
    auto& items = h.game().getItemStore();
    int giftEvents = 0, itemEvents = 0;
    auto g = gifts.addEventListener(GiftEvent::GIFT_UPDATE, [&](platform::Event&) { ++giftEvents; });
    auto i = items.addEventListener(ItemEvent::ITEM_UPDATE, [&](platform::Event&) { ++itemEvents; });

    h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_GIFTSTORE, json::parse(R"({"GiftStore":[
        {"giftID":1,"name":"Rose","default_price":"500","price":400},{"giftID":"2","name":"Cake","default_price":1000,"price":"1000"}]})")));
    EXPECT_EQ(gifts.getName(1), "Rose");
    EXPECT_EQ(gifts.getPriceDefault(1), ChipAmount(500));
    EXPECT_EQ(gifts.getPriceCurrent(1), ChipAmount(400));
    EXPECT_EQ(gifts.getName(2), "Cake");
    h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_GIFTSTORE, json::parse(R"({"GiftStore":[{"giftID":2,"name":"Cake","price":900}]})")));
    EXPECT_EQ(gifts.getName(1), std::nullopt);
    EXPECT_EQ(gifts.getPriceCurrent(1), std::nullopt);
    EXPECT_EQ(gifts.getPriceCurrent(2), ChipAmount(900));
    EXPECT_EQ(giftEvents, 2);

    h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_ITEMSTORE, json::parse(R"({"ItemStore":[
        {"itemID":23,"price":"2500000","unlockLevel":4},{"itemID":24,"price":10}]})")));
    EXPECT_EQ(items.getPriceCurrent(23), ChipAmount(2500000));
    EXPECT_EQ(items.getUnlock(23), 4);
    EXPECT_EQ(items.getUnlock(24), std::nullopt);
    h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_ITEMSTORE, json::object()));
    EXPECT_EQ(items.getPriceCurrent(23), std::nullopt);
    EXPECT_EQ(itemEvents, 2);
}
