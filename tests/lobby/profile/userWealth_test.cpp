/*
 * Checks the wealth screen: the order and masks of its grid, the look of a tile in each state, and
 * a purchase from the tap on a tile through the confirmation to the pop-up that waits for the
 * result. The fixture scripts the replies, so a test acts on the screen, lets the replies arrive
 * with settle() and then reads texts and visibility. The pop-up learns the outcome from a purchase
 * event on the server object, which the last test dispatches by hand. A tile found before a
 * purchase stays in the grid and changes its look in place.
 */
#include "support/LobbyStage.h"

#include "core/Constants.h"
#include "core/Game.h"
#include "core/events/GameEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/Server.h"
#include "lobby/profile/BottomGrid.h"
#include "lobby/profile/BuyItemAlert.h"
#include "lobby/profile/BuyItemPopUp.h"
#include "lobby/profile/ProfileStates.h"
#include "lobby/profile/userWealth.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelorax;
using json = nlohmann::json;

namespace {

// A signed-in player "p1" who owns items 1 and 10, with the item store priced for ids 1
// to 9 (id 10 unpriced) and another player "p2" who owns item 3.
struct Wealth {
    // The prices are scripted before the login, so they are ready whenever the client asks for
    // them. The second player's items go straight into the model. The closing settle() and the
    // drained request list leave a test with no start-up traffic to mistake for its own.
    Wealth()
    {
        json items = json::array();
        // The price is a thousand times the id, so a label shows which item it belongs to: item 2
        // reads "$2K" and item 3 "$3K".
        for (int id = 1; id <= 9; ++id)
            items.push_back({ { "itemID", id }, { "price", id * 1000 }, { "unlockLevel", 1 } });
        s.admin.reply("/management/itemstore", json { { "ItemStore", items } }.dump());
        s.logIn("p1");
        s.profile({ { "playerId", "p1" }, { "playerName", "Sam" }, { "chips", "5000" }, { "storeItems", { 1, 10 } } });
        store().getPlayerById("p2")->onReceivePlayer({ { "playerId", "p2" }, { "playerName", "Maya" }, { "storeItems", { 3 } } });
        s.settle();
        s.sentRequests();
    }
    PlayerStore& store() { return s.doc->getGame()->getPlayerStore(); }
    // Adds a new screen at each call and leaves earlier ones on the stage, so a test that opens
    // several closes them itself.
    std::shared_ptr<userWealth> open(const std::string& id)
    {
        auto w = std::make_shared<userWealth>(id);
        s.stage->addChild(w);
        return w;
    }
    // Null when the grid has no such tile. The tests dereference the result at once, so the id
    // must be one of the ten kinds.
    static std::shared_ptr<ProfileStates> tile(const userWealth& w, int itemId)
    {
        for (auto& t : w.grid()->tiles())
            if (t->getItemId() == itemId)
                return t;
        return nullptr;
    }
    // The label lies one level down, inside txtMC. Depending on the tile's state it holds the
    // kind's name, a price, "Locked" or nothing.
    static std::string val(const ProfileStates& t)
    {
        return t.getChildByName<platform::DisplayObjectContainer>("txtMC")->getChildByName<platform::TextField>("val")->text();
    }
    // Any display filter on the tile counts as grey; which filter it is goes unchecked.
    static bool grey(const ProfileStates& t) { return !t.filters().empty(); }
    // Keeps the last match among the stage's direct children, so with two pop-ups of one type the
    // upper one is returned. Null when there is none; deeper children are not searched.
    template<typename T>
    std::shared_ptr<T> onStage()
    {
        std::shared_ptr<T> last;
        for (auto& c : s.stage->children())
            if (auto found = std::dynamic_pointer_cast<T>(c))
                last = found;
        return last;
    }
    template<typename T>
    std::size_t countOnStage()
    {
        std::size_t n = 0;
        // The comparison adds 0 or 1, so the sum is the number of matching direct children.
        for (auto& c : s.stage->children())
            n += std::dynamic_pointer_cast<T>(c) != nullptr;
        return n;
    }
    std::string popUpText(const BuyItemPopUp& p, const char* name) { return p.getChildByName<platform::TextField>(name)->text(); }

    test::LobbyStage s;
};

}

TEST(userWealth, TheGridBuildsTheTenKindsInOrderOnTheirMasks)
{
    Wealth t;
    auto w = t.open("p1");
    std::vector<int> ids;
    for (auto& tile : w->grid()->tiles())
        ids.push_back(tile->getItemId());
    // The grid's order is not the order of the ids: item 1 is at index 4. That is why tile()
    // searches by id instead of indexing.
    EXPECT_EQ(ids, (std::vector<int> { 6, 3, 10, 5, 1, 8, 4, 9, 7, 2 }));
    auto island = Wealth::tile(*w, 1);
    auto mask = w->grid()->getChildByName("islandMask");
    // Compared by identity: the tile must use the grid's own islandMask child, not an equal copy.
    EXPECT_EQ(island->mask(), mask);
    EXPECT_DOUBLE_EQ(island->x(), mask->x());
    // The close button lies above the grid.
    EXPECT_GT(w->getChildIndex(w->getChildByName("closeBtn").get()), w->getChildIndex(w->grid().get()));
}

// Owned, buyable, unpriced and locked tiles, on the local player's and another's screen.
TEST(userWealth, TilesShowOwnedBuyableUnpricedAndLockedLooks)
{
    Wealth t;
    struct Case {
        const char* player;
        int itemId;
        bool grey, taps, clickToBuy, locked;
        const char* val;
    };
    // Ownership is that of the player shown, while buying is offered on the local player's screen.
    // Neither player owns item 2, yet it is for sale at "$2K" on p1's screen and "Locked" on p2's.
    const Case cases[] = {
        { "p1", 1, false, false, false, false, "Island" },
        { "p1", 2, true, true, true, false, "$2K" },
        { "p1", 10, false, false, false, false, "Clothing" }, // owned though unpriced
        { "p2", 3, false, false, false, false, "Car" },
        { "p2", 2, true, false, false, true, "Locked" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.player) + " item " + std::to_string(c.itemId));
        auto w = t.open(c.player);
        auto tile = Wealth::tile(*w, c.itemId);
        EXPECT_EQ(Wealth::grey(*tile), c.grey);
        EXPECT_EQ(tile->mouseEnabled(), c.taps);
        EXPECT_EQ(tile->getChildByName("clickToBuy")->visible(), c.clickToBuy);
        EXPECT_EQ(tile->getChildByName("lockedOb")->visible(), c.locked);
        EXPECT_EQ(Wealth::val(*tile), c.val);
        // The local pointer keeps the screen alive after it leaves the stage, so its parent can
        // still be read.
        w->closeThis();
        EXPECT_EQ(w->parent(), nullptr);
    }

    // An item the store does not price shows no price and cannot be bought.
    t.s.player().onReceivePlayer({ { "playerId", "p1" }, { "storeItems", json::array() } });
    // Opened after the model has lost its items, so item 10 is now neither owned nor priced, a
    // combination the table above leaves out.
    auto w = t.open("p1");
    auto unpriced = Wealth::tile(*w, 10);
    EXPECT_TRUE(Wealth::grey(*unpriced));
    EXPECT_EQ(Wealth::val(*unpriced), "");
    EXPECT_FALSE(unpriced->mouseEnabled());
    EXPECT_FALSE(unpriced->getChildByName("clickToBuy")->visible());
    // The mouse is off on this tile, so the tap must not bring up a confirmation.
    t.s.tap(*unpriced);
    EXPECT_EQ(t.countOnStage<BuyItemAlert>(), 0u);
}

// Buy on a tile: the confirmation, then the pop-up that waits for its own answer; success
// turns the tile owned in place, a refusal leaves it buyable.
TEST(userWealth, BuyingAnItemTurnsItsTileOwnedAndARefusalSaysWhy)
{
    Wealth t;
    auto w = t.open("p1");
    auto car = Wealth::tile(*w, 3);
    t.s.tap(*car);
    auto alert = t.onStage<BuyItemAlert>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->getChildByName<platform::TextField>("itemName")->text(), "Car");
    EXPECT_EQ(alert->getChildByName<platform::TextField>("val")->text(), "$3K");
    // Cancelling drops the purchase before anything is bought, and the same tile can then be
    // tapped again.
    t.s.tap(*alert->getChildByName("cancelBtn"));
    EXPECT_EQ(alert->parent(), nullptr);

    // Has to be in place before the buy button is tapped, since that tap starts the purchase. The
    // pop-up later shows this error text word for word.
    t.s.admin.reply("/management/profile/p1/storeItem/buy",
        json { { "code", 402 }, { "error", "You do not have enough chips for this item" } }.dump());
    t.s.tap(*car);
    t.s.tap(*t.onStage<BuyItemAlert>()->getChildByName("buyBtn"));
    EXPECT_EQ(t.countOnStage<BuyItemAlert>(), 0u);
    auto refused = t.onStage<BuyItemPopUp>();
    ASSERT_TRUE(refused);
    // Read before settle(), while no reply has been handled: the pop-up still waits and offers no
    // way to close it.
    EXPECT_EQ(t.popUpText(*refused, "titleTxt"), "Purchasing Item...");
    EXPECT_EQ(t.popUpText(*refused, "detailsTxt1"), "Please Wait..");
    EXPECT_FALSE(refused->getChildByName("closeBtn")->visible());
    t.s.settle();
    auto sent = t.s.sentRequests();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "/management/profile/p1/storeItem/buy?itemId=3"), sent.end());
    EXPECT_EQ(t.popUpText(*refused, "titleTxt"), "Error");
    EXPECT_EQ(t.popUpText(*refused, "detailsTxt1"), "You do not have enough chips for this item");
    EXPECT_TRUE(refused->getChildByName("closeBtn")->visible());
    EXPECT_FALSE(refused->getChildByName("animation")->visible());
    EXPECT_TRUE(car->isBuyable());
    t.s.tap(*refused->getChildByName("closeBtn"));
    EXPECT_EQ(refused->parent(), nullptr);

    // Two purchases at once: each pop-up answers only to its own item.
    t.s.admin.reply("/management/profile/p1/storeItem/buy", json { { "success", true } }.dump());
    t.s.tap(*car);
    t.s.tap(*t.onStage<BuyItemAlert>()->getChildByName("buyBtn"));
    // Must be fetched before the second pop-up is added, because onStage() returns the last match
    // and would then give the one for item 7.
    auto forCar = t.onStage<BuyItemPopUp>();
    // Built directly, without a tap on a buy button, so the reply for item 3 is the one that
    // arrives and must leave this pop-up waiting.
    auto forWatch = std::make_shared<BuyItemPopUp>(7);
    t.s.stage->addChild(forWatch);
    t.s.settle();
    EXPECT_EQ(t.popUpText(*forCar, "titleTxt"), "Success");
    EXPECT_EQ(t.popUpText(*forCar, "detailsTxt1"), "Item purchased!");
    EXPECT_FALSE(forCar->getChildByName("faceMC")->visible());
    EXPECT_TRUE(forCar->getChildByName("itemPurchased")->visible());
    EXPECT_EQ(t.popUpText(*forWatch, "titleTxt"), "Purchasing Item...");
    // The tile turned owned without a new profile request.
    EXPECT_FALSE(Wealth::grey(*car));
    EXPECT_FALSE(car->mouseEnabled());
    EXPECT_EQ(Wealth::val(*car), "Car");
    EXPECT_FALSE(car->getChildByName("clickToBuy")->visible());
    // The player model records the purchase as well, not just the tile.
    EXPECT_TRUE(t.s.player().isPurchased(3));
}

// The list runs through the ten kinds in id order, then starts over with the next suffix: index 0
// is island_0, 9 is clothing_0 and 10 is island_1.
TEST(userWealth, PicturesAreNamedByItemId)
{
    EXPECT_EQ(BuyItemPopUp::wealthItem()[0], "island_0");
    EXPECT_EQ(BuyItemPopUp::wealthItem()[9], "clothing_0");
    EXPECT_EQ(BuyItemPopUp::wealthItem()[10], "island_1");
    EXPECT_EQ(BuyItemPopUp::wealthItem()[99], "clothing_9");
    // Ids count from 1 and the list from 0, so item 6 is entry 5, airplane_0. The ids 0 and 101
    // lie just outside the hundred entries and give an empty string.
    EXPECT_EQ(BuyItemPopUp::pictureUrl(6), Constants::facebookImageRoot() + "wealth/airplane_0.png");
    EXPECT_EQ(BuyItemPopUp::pictureUrl(0), "");
    EXPECT_EQ(BuyItemPopUp::pictureUrl(101), "");
}

// Only the answer for its own item moves a pop-up; an answer without a reply (the request
// got none) is an error too.
TEST(userWealth, APurchasePopUpAnswersOnlyItsOwnItem)
{
    Wealth t;
    auto popUp = std::make_shared<BuyItemPopUp>(4);
    t.s.stage->addChild(popUp);
    // Dispatches the purchase event without a request, so item ids and replies can be paired
    // freely.
    auto answer = [&](json itemId, json reply) {
        t.s.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_PLAYERPURCHASE, { { "data", reply }, { "itemId", itemId } }));
    };
    answer(5, json::object());
    // An id that is not a number has to be passed over like that of another item, without an
    // exception.
    answer("x", json::object());
    EXPECT_EQ(t.popUpText(*popUp, "titleTxt"), "Purchasing Item...");
    EXPECT_TRUE(popUp->getChildByName("animation")->visible());
    // The id matches now, so the null reply counts. It carries no error text, and the pop-up falls
    // back on its own constant.
    answer(4, nullptr);
    EXPECT_EQ(t.popUpText(*popUp, "titleTxt"), "Error");
    EXPECT_EQ(t.popUpText(*popUp, "detailsTxt1"), BuyItemPopUp::kNoAnswer);
    EXPECT_TRUE(popUp->getChildByName("closeBtn")->visible());
    EXPECT_FALSE(popUp->getChildByName("itemPurchased")->visible());
}
