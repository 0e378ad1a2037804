/*
 * Plays the gift features of a table without a broker: the shop and its prices, the flight of a
 * received gift between seats, and the banner. The tests raise server events on the local server
 * object, click real buttons and advance the clock, then read the display tree. Gift ids tie the
 * parts together: an id sets the price in the store list and the frame that a flying clip and a
 * seat's slot show. Slots are indexed by seat number minus one. The table screen and a shop or
 * profile take turns being visible, so many checks come in pairs.
 */
#include "support/TableApp.h"
#include "support/TableSoundLog.h"

#include "core/events/GameEvent.h"
#include "core/events/GiftEvent.h"
#include "core/events/HouseEvent.h"
#include "lobby/home/UserArea.h"
#include "lobby/profile/userProfile.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "table/gifts/GiftAll.h"
#include "table/gifts/GiftPlayer.h"
#include "table/gifts/GiftTableItems.h"
#include "table/gifts/Gifted.h"
#include "table/gifts/ShopMain.h"

#include <gtest/gtest.h>

using namespace pelorax;
using test::TableApp;
using json = nlohmann::json;

namespace {

// A profile as the table screen holds one: shown through the screen, and its one
// sub-screen (the shop) taken off the stage when asked.
struct HeldProfile : platform::Sprite, ProfileScreen {
    // Filled in after construction, because the shop's constructor already needs the profile.
    std::shared_ptr<platform::DisplayObject> shop;
    void setProfileShown(bool shown) override { GameUI::current()->setProfileVisible(shown); }
    void removeAllStagedChildren() override
    {
        // The pointer is moved out first, so the member is empty before the removal starts and a
        // second call does nothing. The local copy keeps the shop alive while its parent lets go
        // of it.
        if (auto s = std::move(shop); s && s->parent())
            s->parent()->removeChild(s.get());
    }
    void closeProfile() override { }
};

struct Gifts : ::testing::Test {
    TableApp app;

    Gifts()
    {
        app.setLocal("me", "100000");
        app.join();
        json list = json::array();
        // The price is ten times the id, so a price on a panel identifies its gift: 37 costs 370
        // and 4 costs 40. The default price is 50 for all of them, so a panel showing that field
        // instead would be noticed.
        for (int id : { 37, 38, 34, 28, 23, 32, 3, 9, 7, 4 })
            list.push_back({ { "giftID", id }, { "name", "gift " + std::to_string(id) }, { "default_price", "50" },
                { "price", std::to_string(id * 10) } });
        app.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_GIFTSTORE, { { "GiftStore", list } }));
    }

    // Null when no shop is on the stage, which is how the tests recognise a closed one.
    std::shared_ptr<ShopMain> shop() const { return app.onStage<ShopMain>(); }
    static std::string price(const GiftPanel& panel, std::size_t item)
    {
        // Despite its name this text field shows the store's price, multiplied by the number of
        // recipients on the gift-all panel.
        return panel.items().at(item)->getChildByName<platform::TextField>("defaultPrice")->text();
    }
    // Needs a joined table. The screen owns the layer, so the reference is good only while that
    // screen exists.
    GiftTableItems& slots() const { return *app.screen()->getChildByName<GiftTableItems>("giftTableItems"); }
    // Sender and recipient are player ids, not seats; the layer has to find their seats itself.
    void gift(const std::string& from, const std::string& to, int giftId)
    {
        app.server().dispatchEvent(GiftEvent(GiftEvent::GIFT_RECEIVED, { { "eventName", "GiftMessage" }, { "playerId", from },
            { "recipientPlayerId", to }, { "giftId", giftId } }));
    }
};

}

TEST_F(Gifts, TheGiftAllButtonOpensTheGiftAllPanelPricedForTheOthersSeated)
{
    app.sitDown(1, "me", "1000");
    // Only the first entry spells out std::pair; it fixes the element type that the bare braces
    // after it convert to.
    for (auto [seat, id] : { std::pair { 3, "a" }, { 4, "b" }, { 9, "c" } })
        app.sitDown(seat, id, "1000");
    app.click("giftAllBtn");
    auto s = shop();
    ASSERT_TRUE(s);
    EXPECT_FALSE(app.screen()->visible());
    // Opened from the table there is no single recipient, so both tabs stay hidden and no player
    // panel is built.
    EXPECT_FALSE(s->tab(ShopMain::PLAYER_TAB)->visible());
    EXPECT_FALSE(s->tab(ShopMain::GIFTALL_TAB)->visible());
    EXPECT_FALSE(s->getGiftPlayer());
    auto panel = s->getGiftAll();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->items().size(), 10u);
    // Four are seated, and the local player is not counted among the recipients.
    EXPECT_EQ(panel->getPlayersInRoom(), 3);
    EXPECT_EQ(price(*panel, 0), "$1.11K"); // cupcake: 370 x 3
    EXPECT_EQ(price(*panel, 9), "$120");   // imported lager: 40 x 3

    // The open panel follows the seats: a fourth recipient makes the first price 370 x 4 = 1480.
    app.sitDown(5, "d", "1000");
    EXPECT_EQ(price(*panel, 0), "$1.48K");
    // Standing, the local player no longer takes himself out of the count.
    app.standUp("me", 1);
    EXPECT_EQ(panel->getPlayersInRoom(), 4);
    for (auto [seat, id] : { std::pair { 3, "a" }, { 4, "b" }, { 9, "c" }, { 5, "d" } })
        app.standUp(id, seat);
    // Now the local player sits alone, so there is nobody to give to and every item must be dimmed
    // and closed to clicks.
    app.sitDown(2, "me", "1000");
    EXPECT_EQ(panel->getPlayersInRoom(), 0);
    for (std::size_t i = 0; i < panel->items().size(); ++i) {
        EXPECT_EQ(price(*panel, i), "N/A");
        EXPECT_DOUBLE_EQ(panel->items()[i]->alpha(), 0.5);
        EXPECT_FALSE(panel->items()[i]->mouseEnabled());
    }

    // The close button goes back to the table.
    app.clickOn(s->getChildByName("closeShopBtn"));
    EXPECT_FALSE(shop());
    EXPECT_TRUE(app.screen()->visible());
}

TEST_F(Gifts, APlayersShopHasTwoTabsAndEachSwitchBuildsAFreshPanel)
{
    app.sitDown(2, "me", "1000");
    app.sitDown(6, "a", "1000");
    // As a profile of the table opens it: the profile hides, the shop goes on top.
    auto profile = std::make_shared<HeldProfile>();
    // The lambda captures a local variable by reference, so the hook has to be emptied before this
    // test returns.
    GameUI::popUps().userProfile = [&](const std::string&) { return profile; };
    app.screen()->addProfileToStage("a");
    profile->setVisible(false);
    auto s = std::make_shared<ShopMain>(std::string("a"), profile);
    profile->shop = s;
    app.stage->addChild(s);

    EXPECT_TRUE(s->tab(ShopMain::PLAYER_TAB)->visible());
    EXPECT_TRUE(s->tab(ShopMain::GIFTALL_TAB)->visible());
    EXPECT_EQ(s->getTabSelected(), ShopMain::PLAYER_TAB);
    // The selected tab stands on frame 4 and takes no clicks; the other one goes back to frame 1
    // and can be clicked.
    EXPECT_EQ(s->tab(ShopMain::PLAYER_TAB)->currentFrame(), 4);
    EXPECT_FALSE(s->tab(ShopMain::PLAYER_TAB)->mouseEnabled());
    // Holding the first panel keeps its address in use, so the comparison with the later panel
    // cannot match by a reused address. It also lets the test see that the old panel left its
    // parent.
    auto first = s->getGiftPlayer();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getPlayerId(), "a");
    EXPECT_EQ(price(*first, 0), "$370");
    EXPECT_FALSE(s->getGiftAll());

    app.clickOn(s->tab(ShopMain::GIFTALL_TAB));
    EXPECT_EQ(s->getTabSelected(), ShopMain::GIFTALL_TAB);
    EXPECT_FALSE(s->getGiftPlayer());
    EXPECT_EQ(first->parent(), nullptr);
    ASSERT_TRUE(s->getGiftAll());
    EXPECT_EQ(s->getGiftAll()->getPlayersInRoom(), 1);
    EXPECT_EQ(s->tab(ShopMain::PLAYER_TAB)->currentFrame(), 1);
    EXPECT_TRUE(s->tab(ShopMain::PLAYER_TAB)->mouseEnabled());
    app.clickOn(s->tab(ShopMain::PLAYER_TAB));
    ASSERT_TRUE(s->getGiftPlayer());
    EXPECT_NE(s->getGiftPlayer(), first);
    EXPECT_FALSE(s->getGiftAll());

    // Closing returns to the profile, still over the hidden table.
    app.clickOn(s->getChildByName("closeShopBtn"));
    EXPECT_EQ(s->parent(), nullptr);
    EXPECT_TRUE(profile->visible());
    EXPECT_FALSE(app.screen()->visible());
    GameUI::popUps().userProfile = nullptr;
}

// A profile the player strip holds at the table (one a friend's row opened): buying a gift
// in its shop leaves no profile over the table.
TEST_F(Gifts, AGiftFromAProfileTheStripHoldsLandsOnTheTable)
{
    app.sitDown(2, "me", "1000");
    app.sitDown(6, "a", "1000");
    app.doc->addUserArea();
    auto* strip = app.doc->getUserArea();
    strip->popUpPro("a");
    ASSERT_NE(strip->getProfile(), nullptr);
    // Taken before the purchase, because the strip's getProfile() is null by the end and the
    // profile's parent still has to be read.
    auto profile = strip->getProfile()->self();
    EXPECT_FALSE(app.screen()->visible());
    app.clickOn(profile->asContainer()->getChildByName("giftBtn"));
    auto s = shop();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->getGiftPlayer());
    EXPECT_FALSE(profile->visible());

    // One purchase has to undo the whole pile: the shop closes, the strip drops its profile and
    // the table shows again.
    app.clickOn(s->getGiftPlayer()->items()[0]->getChildByName("buy"));
    EXPECT_FALSE(shop());
    EXPECT_EQ(profile->parent(), nullptr);
    EXPECT_EQ(strip->getProfile(), nullptr);
    EXPECT_TRUE(app.screen()->visible());
}

TEST_F(Gifts, NoShopStaysOverTheLobby)
{
    struct Case {
        const char* name;
        std::function<void(TableApp&)> leave;
    };
    const Case cases[] = {
        // The first press closes the shop, the second leaves the table.
        { "back key", [](TableApp& a) {
             a.stage->keyDown(platform::Keyboard::BACK);
             a.stage->keyDown(platform::Keyboard::BACK);
         } },
        { "table closed", [](TableApp& a) { a.fire(HouseEvent::TABLE_DESTROYED, { { "reason", "The table closed" } }); } },
        { "lobby", [](TableApp& a) { a.screen()->backToLobby(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case leaves its table for good, so each gets an application of its own instead of
        // the fixture's.
        TableApp a;
        a.setLocal("me", "1000");
        a.join();
        a.sitDown(3, "me", "1000");
        a.sitDown(4, "x", "1000");
        a.click("giftAllBtn");
        ASSERT_TRUE(a.onStage<ShopMain>());
        c.leave(a);
        // A seated player may leave only once the server has confirmed the stand-up, so the screen
        // can still be there. Where it is already gone there is nothing to confirm.
        if (a.screen())
            a.standUp("me", 3); // the server's answer to the stand-up
        EXPECT_FALSE(a.screen());
        EXPECT_FALSE(a.onStage<ShopMain>());
    }
}

TEST_F(Gifts, AReceivedGiftFliesFromTheSendersSlotToTheRecipientsAndStays)
{
    app.sitDown(2, "A", "1000");
    app.sitDown(7, "B", "1000");
    auto& layer = slots();
    // Seat 2 is index 1 and seat 7 is index 6.
    auto& from = layer.giftObjects()[1];
    auto& to = layer.giftObjects()[6];
    for (auto& slot : layer.giftObjects())
        EXPECT_FALSE(slot->visible());

    gift("A", "B", 37);
    auto flying = layer.flying();
    ASSERT_EQ(flying.size(), 1u);
    // Kept so that the clip can still be examined after it has landed and left the layer.
    auto clip = flying[0];
    EXPECT_EQ(clip->parent(), &layer);
    // The clip is the topmost child, so it passes over the slots.
    EXPECT_EQ(layer.getChildIndex(clip.get()), layer.numChildren() - 1);
    EXPECT_EQ(clip->currentFrame(), 37);
    EXPECT_DOUBLE_EQ(clip->scaleX(), 0.33);
    EXPECT_NEAR(clip->alpha(), 0, 0.05);
    EXPECT_NEAR(clip->x(), from->x(), 1);
    // 750 ms is the middle of the flight: half the distance covered and half the opacity reached.
    // The slot itself stays hidden until the landing, which 1550 ms in total is enough for.
    app.advance(750);
    EXPECT_NEAR(clip->x(), (from->x() + to->x()) / 2, 15);
    EXPECT_NEAR(clip->y(), (from->y() + to->y()) / 2, 15);
    EXPECT_NEAR(clip->alpha(), 0.5, 0.05);
    EXPECT_FALSE(to->visible());
    app.advance(800);
    EXPECT_TRUE(layer.flying().empty());
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_TRUE(to->visible());
    EXPECT_EQ(to->currentFrame(), 37);
    EXPECT_DOUBLE_EQ(to->alpha(), 1);

    // A new round changes nothing; a sender or recipient not seated shows nothing.
    app.newRound({ { 2, "A", "1000" }, { 7, "B", "1000" } });
    EXPECT_TRUE(to->visible());
    // An unknown id at either end drops the gift whole; no flight starts even though the other
    // player is seated.
    gift("A", "stranger", 38);
    gift("stranger", "B", 38);
    EXPECT_TRUE(layer.flying().empty());

    // The stand-up hides the slot.
    app.standUp("B", 7);
    EXPECT_FALSE(to->visible());
}

TEST_F(Gifts, TwoGiftsToOneSeatFadeTheOldAndTheLastToLandStays)
{
    app.sitDown(1, "A", "1000");
    app.sitDown(5, "C", "1000");
    app.sitDown(7, "B", "1000");
    auto& to = slots().giftObjects()[6];
    gift("A", "B", 37);
    app.advance(1600);
    ASSERT_EQ(to->currentFrame(), 37);

    gift("A", "B", 4);
    app.advance(500);
    EXPECT_NEAR(to->alpha(), 0.5, 0.06); // the old gift fades over the first second
    app.advance(200);
    // The second flight starts 700 ms after the first.
    gift("C", "B", 9); // a second flight towards the same seat
    EXPECT_EQ(slots().flying().size(), 2u);
    // 1600 ms after gift 4 set off it has landed, while gift 9 is only 900 ms on its way. The slot
    // must be fully opaque again, so the fading of the old gift may not carry over to the new one.
    app.advance(900); // the first lands
    EXPECT_EQ(to->currentFrame(), 4);
    EXPECT_DOUBLE_EQ(to->alpha(), 1);
    app.advance(700); // the second lands last and stays
    EXPECT_EQ(to->currentFrame(), 9);
    EXPECT_DOUBLE_EQ(to->alpha(), 1);
    EXPECT_TRUE(slots().flying().empty());
}

TEST_F(Gifts, AGiftToAllStartsOneFlightPerSeatedRecipient)
{
    app.sitDown(1, "A", "1000");
    for (auto [seat, id] : { std::pair { 3, "r3" }, { 4, "r4" }, { 9, "r9" } })
        app.sitDown(seat, id, "1000");
    // Four ids are named but only three are seated; the unknown one is passed over without
    // stopping those after it.
    app.server().dispatchEvent(GiftEvent(GiftEvent::GIFTALL_RECEIVED, { { "eventName", "GiftAllSent" }, { "playerId", "A" },
        { "recipientPlayerIds", { "r3", "nobody", "r4", "r9" } }, { "giftId", 23 } }));
    EXPECT_EQ(slots().flying().size(), 3u);
    app.advance(1600);
    for (int seat : { 3, 4, 9 })
        EXPECT_EQ(slots().giftObjects()[static_cast<std::size_t>(seat - 1)]->currentFrame(), 23) << seat;
    // The sender in seat 1 receives nothing.
    EXPECT_FALSE(slots().giftObjects()[0]->visible());
}

TEST_F(Gifts, TheGiftBannerRingsShowsTheSenderAndIsTakenAwayAtItsEnd)
{
    app.profile("A", "Alice Smith");
    // The log has to exist before the banner does, or the ring would go unrecorded.
    test::TableSoundLog sounds;
    auto banner = std::make_shared<Gifted>("A", 9);
    app.stage->addChild(banner);
    app.screen()->setGifted(banner);
    EXPECT_EQ(sounds.count("doorbell"), 1);
    auto text = [&](const char* name) { return std::dynamic_pointer_cast<platform::TextField>(banner->findDescendant(name))->text(); };
    // The name comes from the store list sent in the fixture's constructor, looked up by gift id
    // 9.
    EXPECT_EQ(text("giftName"), "gift 9");
    EXPECT_EQ(text("giftedBy"), "Gifted by " + app.store().getPlayerById("A")->getFirstName());
    auto accept = banner->findDescendant("accept");
    EXPECT_FALSE(accept->mouseEnabled());
    app.advance(1300);
    EXPECT_FALSE(accept->mouseEnabled());
    // The button opens for clicks between 1300 and 1450 ms after the banner appears.
    app.advance(150);
    EXPECT_TRUE(accept->mouseEnabled());
    app.clickOn(accept);
    // The click disables the button at once, so it cannot be accepted twice while the banner plays
    // out. The banner leaves the stage between 1150 and 1250 ms later.
    EXPECT_FALSE(accept->mouseEnabled());
    app.advance(1150);
    EXPECT_EQ(banner->parent(), app.stage.get());
    app.advance(100);
    EXPECT_EQ(banner->parent(), nullptr);
}
