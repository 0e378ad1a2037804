#include "e2e/ClientUnderTest.h"
#include "e2e/LocalStack.h"
#include "e2e/Walk.h"

#include "app/Pelorax.h"
#include "core/Game.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/ui/UIHelpers.h"
#include "lobby/home/UserArea.h"
#include "lobby/profile/BottomGrid.h"
#include "lobby/profile/BuyItemAlert.h"
#include "lobby/profile/BuyItemPopUp.h"
#include "lobby/profile/ProfileStates.h"
#include "lobby/profile/userProfile.h"
#include "lobby/profile/userWealth.h"
#include "platform/display/TextField.h"
#include "table/GameUI.h"
#include "table/Seat.h"
#include "table/gifts/ShopMain.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using e2e::childOf;
using e2e::localPlayer;
using namespace pelorax;

std::string textOf(const platform::DisplayObjectContainer& screen, const char* name)
{
    auto field = screen.getChildByName<platform::TextField>(name);
    return field ? field->text() : std::string();
}

template<typename T>
std::shared_ptr<T> topmost(const platform::Stage& stage)
{
    std::shared_ptr<T> last;
    for (auto& child : stage.children())
        if (auto found = std::dynamic_pointer_cast<T>(child))
            last = found;
    return last;
}

}

// The lobby's My Profile, its wealth screen and two purchases (one the server refuses);
// then, at a table, another seated player's profile from his seat, a gift for him from its
// gift button that lands in his slot, and the table back.
TEST(Walk, Profile)
{
    std::unique_ptr<e2e::LocalStack> servers;
    try {
        servers = std::make_unique<e2e::LocalStack>();
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    e2e::ClientUnderTest client(*servers, e2e::snapshotFolder("profile"));
    auto& stage = *client.document().stage();

    ASSERT_TRUE(client.logInToLobby()) << client.report();

    // My Profile: the local player's own profile, filled in once its profile arrives.
    ASSERT_TRUE(client.tap("popUpProBtn"));
    auto* strip = client.document().getUserArea();
    ASSERT_TRUE(strip && strip->getProfile());
    auto own = std::dynamic_pointer_cast<userProfile>(strip->getProfile()->self());
    ASSERT_TRUE(client.waitFor("own-profile", [&] {
        auto wealthBtn = own->getChildByName("wealthBtn");
        return textOf(*own, "playerName") == localPlayer().getFirstName() && wealthBtn->mouseEnabled();
    }, 10)) << client.report();
    EXPECT_TRUE(own->isOwnProfile());
    client.run(0.5);
    client.snapshot("own-profile");

    // Its wealth screen: the items owned in colour, the others for sale.
    ASSERT_TRUE(client.tap(own->getChildByName("wealthBtn")));
    auto wealth = std::dynamic_pointer_cast<userWealth>(own->getWealth());
    ASSERT_TRUE(wealth);
    client.run(0.5);
    client.snapshot("wealth");
    auto tile = [&](int itemId) {
        for (auto& t : wealth->grid()->tiles())
            if (t->getItemId() == itemId)
                return t;
        return std::shared_ptr<ProfileStates>();
    };
    auto buy = [&](int itemId) -> std::shared_ptr<BuyItemPopUp> {
        if (!client.tap(std::static_pointer_cast<platform::DisplayObject>(tile(itemId))))
            return nullptr;
        auto alert = topmost<BuyItemAlert>(stage);
        if (!alert || !client.tap(alert->getChildByName("buyBtn")))
            return nullptr;
        return topmost<BuyItemPopUp>(stage);
    };
    auto answered = [&](const std::shared_ptr<BuyItemPopUp>& popUp) {
        return textOf(*popUp, "titleTxt") != "Purchasing Item...";
    };

    // An item above the balance: the server refuses and says why; the tile stays for sale.
    ASSERT_TRUE(tile(9) && tile(9)->isBuyable());
    auto refused = buy(9);
    ASSERT_TRUE(refused) << client.report();
    ASSERT_TRUE(client.waitFor("refusal", [&] { return answered(refused); }, 10)) << client.report();
    EXPECT_EQ(textOf(*refused, "titleTxt"), "Error");
    EXPECT_EQ(textOf(*refused, "detailsTxt1"), "You do not have enough chips for this item");
    client.snapshot("purchase-refused");
    ASSERT_TRUE(client.tap(refused->getChildByName("closeBtn")));
    EXPECT_TRUE(tile(9)->isBuyable());

    // An item within it: bought, and its tile turns owned on the open screen.
    ASSERT_TRUE(tile(2) && tile(2)->isBuyable());
    auto bought = buy(2);
    ASSERT_TRUE(bought) << client.report();
    ASSERT_TRUE(client.waitFor("purchase", [&] { return answered(bought); }, 10)) << client.report();
    EXPECT_EQ(textOf(*bought, "titleTxt"), "Success");
    EXPECT_EQ(textOf(*bought, "detailsTxt1"), "Item purchased!");
    client.run(1);
    client.snapshot("purchased");
    ASSERT_TRUE(client.tap(bought->getChildByName("closeBtn")));
    EXPECT_FALSE(tile(2)->isBuyable());
    EXPECT_TRUE(tile(2)->getIsPurchased());
    client.snapshot("wealth-after");

    // Back to the profile, then to the lobby.
    ASSERT_TRUE(client.tap(wealth->getChildByName("closeBtn")));
    EXPECT_TRUE(own->visible());
    EXPECT_EQ(wealth->parent(), nullptr);
    ASSERT_TRUE(client.tap(own->getChildByName("closeProf")));
    EXPECT_EQ(strip->getProfile(), nullptr);
    ASSERT_TRUE(client.waitFor("lobby-again", [&] { return client.shown("playNow") != nullptr; }, 5)) << client.report();

    // A table, a seat of our own, and another player seated.
    ASSERT_TRUE(client.tap("playNow"));
    ASSERT_TRUE(client.waitFor("table", [&] { return client.document().getGameUI() && client.shown("sitBtn"); }, 30))
        << client.report();
    client.run(1);
    client.snapshot("table");
    ASSERT_TRUE(client.tap("sitBtn")) << client.report();
    ASSERT_TRUE(client.waitFor("buy-in", [&] { return client.shown("buyinBtn") != nullptr; }, 10)) << client.report();
    ASSERT_TRUE(client.tap("buyinBtn"));
    ASSERT_TRUE(client.waitFor("seated", [&] { return localPlayer().getSeatNumber() > 0; }, 20)) << client.report();
    auto* table = client.document().getGameUI();
    std::shared_ptr<Seat> other;
    ASSERT_TRUE(client.waitFor("another-player", [&] {
        for (int n = 1; n <= GameUI::kSeats && !other; ++n) {
            auto s = table->seat(n);
            if (s && s->getIsSeated() && s->getPlayerId() && *s->getPlayerId() != localPlayer().getId())
                other = s;
        }
        return other != nullptr;
    }, 20)) << client.report();
    auto otherId = *other->getPlayerId();
    client.run(1);

    // His seat opens his profile in place of the table, with his name and chips.
    ASSERT_TRUE(client.tap(other->getChildByName("profileClick")));
    ASSERT_TRUE(table->getProfile());
    auto his = std::dynamic_pointer_cast<userProfile>(table->getProfile());
    ASSERT_TRUE(his);
    EXPECT_FALSE(table->visible());
    auto player = pelorax::Game::getInstance()->getPlayerStore().getPlayerById(otherId);
    ASSERT_TRUE(client.waitFor("his-profile", [&] { return textOf(*his, "playerName") == player->getFirstName(); }, 10))
        << client.report();
    EXPECT_EQ(textOf(*his, "playerValue"), "$" + pelorax::UIHelpers::formatWithCommas(pelorax::toDecimalString(player->getBigChips())));
    client.run(0.5);
    client.snapshot("his-profile");

    // A gift for him from the profile's gift button: it lands in his slot.
    ASSERT_TRUE(client.tap(his->getChildByName("giftBtn"))) << client.report();
    auto shop = std::dynamic_pointer_cast<ShopMain>(his->getGiftsMenu());
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->getTabSelected(), ShopMain::PLAYER_TAB);
    const char* giftItem = "premLager";
    constexpr int giftId = 3;
    ASSERT_TRUE(client.waitFor("gift-shop", [&] { return client.shown(giftItem) != nullptr; }, 10)) << client.report();
    client.run(0.5);
    client.snapshot("gift-shop");
    ASSERT_TRUE(client.tap(childOf(client.shown(giftItem), "buy")));
    auto slot = "giftItem" + std::to_string(other->getNumber() - 1);
    ASSERT_TRUE(client.waitFor("gift-landed", [&] {
        auto shownSlot = std::dynamic_pointer_cast<platform::MovieClip>(client.shown(slot));
        return shownSlot && shownSlot->currentFrame() == giftId && shownSlot->alpha() >= 1;
    }, 15)) << client.report();
    client.snapshot("gift-landed");

    // Closed, the profile gives the table back.
    if (his->stage())
        ASSERT_TRUE(client.tap(his->getChildByName("closeProf")));
    EXPECT_EQ(his->stage(), nullptr);
    EXPECT_EQ(shop->stage(), nullptr);
    EXPECT_TRUE(table->visible());
    EXPECT_FALSE(table->getProfile());
    client.snapshot("table-back");
}
