#include "core/events/ChipPackageEvent.h"
#include "core/events/GameEvent.h"
#include "core/server/Server.h"
#include "core/stores/ChipPackages.h"
#include "support/RegistryHarness.h"

#include <gtest/gtest.h>

using namespace pelorax;
using nlohmann::json;

namespace {
std::vector<std::string> ids(const ChipPackages& store)
{
    std::vector<std::string> out;
    for (auto& p : store.getPackages())
        out.push_back(p.id);
    return out;
}
}

TEST(ChipPackages, SortsByPriceAtFiveAndWhenReadyThenReportsEveryAddition)
{
    test::RegistryHarness h;
    auto& store = h.game().getChipPackages();
    int updated = 0;
    auto sub = store.addEventListener(ChipPackageEvent::PACKAGES_UPDATED, [&](platform::Event&) { ++updated; });
    const std::pair<const char*, double> products[] = { { "p40", 40 }, { "p10", 10 }, { "p30", 30 }, { "p20", 20 },
        { "p5", 5 }, { "p1", 1 } };
    for (int i = 0; i < 4; ++i)
        store.setPackages({ products[i].first, "Pack", products[i].second, "EUR" });
    EXPECT_EQ(ids(store), (std::vector<std::string> { "p40", "p10", "p30", "p20" }));
    store.setPackages({ "p5", "Pack", 5, "EUR" }); // the fifth sorts at once
    EXPECT_EQ(ids(store), (std::vector<std::string> { "p5", "p10", "p20", "p30", "p40" }));
    store.setPackages({ "p1", "Pack", 1, "EUR" }); // a sixth does not
    EXPECT_EQ(ids(store).back(), "p1");
    EXPECT_EQ(updated, 0);
    EXPECT_FALSE(store.isReady());

    store.setReady();
    EXPECT_TRUE(store.isReady());
    EXPECT_EQ(ids(store).front(), "p1");
    EXPECT_EQ(updated, 1);
    store.setPackages({ "p99", "Big", 99.99, "USD" });
    EXPECT_EQ(updated, 2);
    store.clearPackages();
    EXPECT_TRUE(store.isReady());
    store.setPackages({ "p99", "Big", 99.99, "USD" });
    EXPECT_EQ(store.getPrice("p99"), 99.99);
    EXPECT_EQ(store.getLocalizedPrice("p99"), "99.99");
    EXPECT_EQ(store.getCurrency("p99"), "USD");
    EXPECT_EQ(store.getChipTitle("p99"), "Big");
    EXPECT_EQ(store.getPrice("never-listed"), std::nullopt);
    EXPECT_EQ(store.getPackage("never-listed"), nullptr);
}

TEST(ChipPackages, SaleFlagAndBanner)
{
    test::RegistryHarness h;
    auto& store = h.game().getChipPackages();
    int sale = 0;
    auto sub = store.addEventListener(ChipPackageEvent::IS_SALE_ON, [&](platform::Event&) { ++sale; });
    EXPECT_FALSE(store.getIsSaleOn());
    h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_ISSALEON, json::parse(R"({"Settings":{"isSaleOn":true}})")));
    EXPECT_TRUE(store.getIsSaleOn());
    h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_ISSALEON, json::parse(R"({"Settings":{"isSaleOn":false}})")));
    EXPECT_FALSE(store.getIsSaleOn());
    h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_ISSALEON, json::parse(R"({"Settings":{"isSaleOn":"yes"}})")));
    EXPECT_FALSE(store.getIsSaleOn());
    EXPECT_EQ(sale, 3);
    h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_BUYCHIPSBANNER,
        json::parse(R"({"Settings":{"chipBannerURL":"https://cdn.example/banner.png"}})")));
    EXPECT_EQ(store.getBuyChipsBanner(), "https://cdn.example/banner.png");
}
