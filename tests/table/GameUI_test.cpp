/*
 * Exercises the table screen around the game itself: leaving for the lobby, the drop-down menu,
 * the bust offer, the layout and the pop-ups. The fixture joins a table with the local player
 * standing, and tests then feed seat-downs and stand-ups as the server would. Leaving is the
 * thread through many of them: a standing player goes at once, while a seated one only marks the
 * wish and goes when his own stand-up arrives. The pop-up hooks are shared state, so tests that
 * replace them put something back at the end.
 */
#include "support/TableApp.h"

#include "lobby/profile/userProfile.h"
#include "lobby/store/BuyChipsMenu.h"
#include "platform/display/TextField.h"
#include "table/DropdownMenu.h"
#include "table/HighRollersSlide.h"

#include <gtest/gtest.h>

using namespace pelorax;
using test::TableApp;

namespace {

struct GameUITest : ::testing::Test {
    TableApp app;
    std::shared_ptr<DropdownMenu> menu;

    void SetUp() override
    {
        app.setLocal("me", "5000");
        app.join();
        menu = app.screen()->getChildByName<DropdownMenu>("dropDown");
        ASSERT_TRUE(menu);
    }
    // The seat defaults to 4, which is the seat the tests name again when they stand the player
    // up.
    void seatMe(int seat = 4) { app.sitDown(seat, "me", "1000"); }
    // The 450 ms outlast the slide; until it ends the menu's button takes no touches.
    void openMenu()
    {
        app.clickOn(menu->getChildByName("menuBtn"));
        app.advance(450);
    }
    // The app has no table screen once the player has left, so a null screen means the lobby.
    bool atTable() const { return app.screen() != nullptr; }
};

}

TEST_F(GameUITest, LobbyWhileStandingLeavesAtOnce)
{
    app.announce({ { 2, "p2", "100" } });
    app.screen()->backToLobby();
    EXPECT_EQ(app.left, 1);
    EXPECT_FALSE(atTable());
}

TEST_F(GameUITest, LobbyWhileSeatedLeavesOnlyWhenTheLocalStandUpArrives)
{
    seatMe();
    EXPECT_TRUE(app.screen()->getPlayerSeated());
    // The screen counts the player as standing from this call on, before the server has answered,
    // and dims the lobby button so that the wish cannot be repeated. The leave itself still waits.
    app.screen()->backToLobby();
    EXPECT_EQ(app.left, 0);
    EXPECT_FALSE(app.screen()->getPlayerSeated());
    EXPECT_DOUBLE_EQ(menu->lobbyBtn()->alpha(), 0.5);
    EXPECT_FALSE(menu->lobbyBtn()->mouseEnabled());

    app.standUp("p7", 7); // another player's stand-up is not ours
    EXPECT_EQ(app.left, 0);
    app.standUp("me", 4);
    EXPECT_EQ(app.left, 1);
    EXPECT_FALSE(atTable());
    EXPECT_EQ(app.local().getSeatNumber(), 0);
}

TEST_F(GameUITest, StandUpFromTheMenuBeforeTheStandUpArrivesCancelsTheLeave)
{
    seatMe();
    app.screen()->backToLobby();
    openMenu();
    ASSERT_TRUE(menu->getMenuOpen());
    // Choosing to stand up withdraws the pending leave, so the stand-up that arrives next finds no
    // wish to act on and the player stays at the table.
    app.clickOn(menu->standUpBtn());
    EXPECT_FALSE(app.screen()->getGoToLobby());
    app.standUp("me", 4);
    app.advance(450);
    EXPECT_EQ(app.left, 0);
    ASSERT_TRUE(atTable());
    EXPECT_FALSE(app.screen()->getPlayerSeated());
    EXPECT_FALSE(menu->getMenuOpen());
}

TEST_F(GameUITest, ALocalPlayerTheAnnouncementShowsSeatedCountsAsStanding)
{
    app.announce({ { 6, "me", "900" } });
    // The announcement fills in the player's seat number, but the screen's own seated flag is
    // turned on by a seat-down event. The two differ here, and backToLobby() goes by the flag, so
    // it leaves without waiting.
    EXPECT_EQ(app.local().getSeatNumber(), 6);
    EXPECT_FALSE(app.screen()->getPlayerSeated());
    app.screen()->backToLobby();
    EXPECT_EQ(app.left, 1);
}

TEST_F(GameUITest, TheScreenFollowsOnlyTheLocalPlayersSeatDownAndStandUp)
{
    auto giftAll = app.screen()->getChildByName("giftAllBtn");
    EXPECT_FALSE(giftAll->visible());
    EXPECT_DOUBLE_EQ(menu->standUpBtn()->alpha(), 0.5);
    app.sitDown(2, "p2", "100");
    EXPECT_FALSE(giftAll->visible());
    EXPECT_FALSE(app.screen()->getPlayerSeated());

    seatMe();
    EXPECT_TRUE(giftAll->visible());
    EXPECT_DOUBLE_EQ(menu->standUpBtn()->alpha(), 1);
    // Counts p2 and the local player.
    EXPECT_EQ(app.screen()->numPlayersInRoom(), 2);
    EXPECT_TRUE(app.screen()->isPlayerSeated("p2"));
    EXPECT_FALSE(app.screen()->isPlayerSeated("nobody"));
    EXPECT_FALSE(app.screen()->isPlayerSeated(""));

    app.standUp("me", 4);
    EXPECT_FALSE(giftAll->visible());
    EXPECT_FALSE(menu->standUpBtn()->mouseEnabled());
    // The reserved seat the local player left behind is not counted.
    EXPECT_EQ(app.screen()->numPlayersInRoom(), 1);
}

TEST_F(GameUITest, TheMenuSlidesOpenAndShutAndTakesNoTouchesWhileItSlides)
{
    auto menuBtn = menu->getChildByName("menuBtn");
    auto menuTxt = menu->getChildByName<platform::TextField>("menuTxt");
    EXPECT_EQ(menuTxt->text(), "Menu");
    app.clickOn(menuBtn);
    // A quarter of the way into the slide the button is already disabled, so the second click
    // cannot turn the menu back. The 350 ms that follow bring the total to 450.
    app.advance(100);
    EXPECT_FALSE(menuBtn->mouseEnabled());
    app.clickOn(menuBtn); // does nothing
    app.advance(350);
    EXPECT_TRUE(menu->getMenuOpen());
    EXPECT_EQ(menuTxt->text(), "Hide");
    EXPECT_DOUBLE_EQ(menu->lobbyBtn()->y(), 90);
    EXPECT_DOUBLE_EQ(menuBtn->y(), 180);
    // The caption keeps 44 below its button: 180 + 44 when open, 0 + 44 when shut.
    EXPECT_DOUBLE_EQ(menuTxt->y(), 224);
    EXPECT_TRUE(menu->lobbyBtn()->mouseEnabled());
    EXPECT_FALSE(menu->standUpBtn()->mouseEnabled()); // standing

    app.clickOn(menuBtn);
    app.advance(450);
    EXPECT_FALSE(menu->getMenuOpen());
    EXPECT_EQ(menuTxt->text(), "Menu");
    EXPECT_DOUBLE_EQ(menuBtn->y(), 0);
    EXPECT_DOUBLE_EQ(menuTxt->y(), 44);

    seatMe();
    openMenu();
    EXPECT_TRUE(menu->standUpBtn()->mouseEnabled());
    // The player is seated, so the button raises the wish to leave without closing the screen.
    app.clickOn(menu->lobbyBtn());
    EXPECT_TRUE(app.screen()->getGoToLobby());
}

TEST_F(GameUITest, TheBustOfferPlaysThroughAndItsChipStoreButtonLetsItRunOnFromCloseWindow)
{
    auto offer = app.screen()->getChildByName<HighRollersSlide>("lostChips");
    ASSERT_TRUE(offer);
    EXPECT_FALSE(offer->visible());
    EXPECT_EQ(offer->currentFrame(), 1);

    app.screen()->activateLostChips();
    EXPECT_TRUE(offer->visible());
    // After 100 frames the offer is still running; 90 more take it past its end, where it hides
    // and goes back to frame 1, ready for the next start.
    app.frames(100);
    EXPECT_TRUE(offer->isPlaying());
    app.frames(90);
    EXPECT_FALSE(offer->visible());
    EXPECT_EQ(offer->currentFrame(), 1);
    EXPECT_FALSE(offer->isPlaying());

    app.screen()->activateLostChips();
    app.frames(30);
    // The store opens from the button, and the offer jumps ahead to its closing part instead of
    // vanishing. It then hides by playing out, within 30 frames.
    app.click("highRollBtn");
    EXPECT_TRUE(app.stage->findDescendant("highRollBtn"));
    EXPECT_EQ(offer->currentFrameLabel(), "closeWindow");
    EXPECT_TRUE(app.onStage<BuyChipsMenu>());
    app.frames(30);
    EXPECT_FALSE(offer->visible());

    // Started again while it plays, it starts over.
    app.screen()->activateLostChips();
    app.frames(50);
    app.screen()->activateLostChips();
    EXPECT_EQ(offer->currentFrame(), 1);
}

TEST(GameUIScreen, FeltFrameFollowsTheRoomTypeAndTheWideScreenMovesTheTopButtons)
{
    // Each room type gets an app of its own, and the type's name has to be a frame label of the
    // felt.
    for (auto* room : { "holdem", "vip", "private" }) {
        TableApp app;
        app.join(TableApp::makeTable(), room);
        auto felt = app.screen()->getChildByName<platform::MovieClip>("gameTable");
        EXPECT_EQ(felt->currentLabel(), room);
        EXPECT_DOUBLE_EQ(app.screen()->getChildByName("dropDown")->x(), 908.6);
    }
    TableApp wide(std::nullopt, 1136, 640);
    wide.join();
    // On the wide screen the menu moves 88 to the right, while the chat and gift buttons move 88
    // to the left.
    EXPECT_DOUBLE_EQ(wide.screen()->getChildByName("dropDown")->x(), 908.6 + 88);
    EXPECT_DOUBLE_EQ(wide.screen()->getChildByName("chatBtn")->x(), 692.75 - 88);
    EXPECT_DOUBLE_EQ(wide.screen()->getChildByName("giftAllBtn")->x(), 801.6 - 88);
    EXPECT_FALSE(wide.screen()->getChildByName("rewardButton")->visible());
}

TEST_F(GameUITest, PopUpsOverTheTable)
{
    auto& hooks = GameUI::popUps();
    std::vector<std::string> opened;
    auto panel = std::make_shared<platform::MovieClip>();
    auto input = std::make_shared<platform::Sprite>();
    input->setName("inputText");
    panel->addChild(input);
    hooks.userProfile = [&](const std::string& id) {
        opened.push_back(id);
        return std::make_shared<platform::Sprite>();
    };
    hooks.messageArea = [&] { return panel; };

    // A profile touch for the local player's own id opens nothing.
    app.screen()->addProfileToStage("me");
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(app.screen()->visible());
    app.screen()->addProfileToStage("p3");
    EXPECT_EQ(opened, (std::vector<std::string> { "p3" }));
    EXPECT_FALSE(app.screen()->visible());
    app.screen()->addProfileToStage("p4"); // one full profile at a time
    EXPECT_EQ(opened.size(), 1u);
    app.screen()->removePopUpPro();
    EXPECT_FALSE(app.screen()->getProfile());

    // The chat input is settled at the touch: standing, the panel has none.
    app.screen()->setVisible(true);
    app.click("chatBtn");
    EXPECT_EQ(panel->stage(), app.stage.get());
    EXPECT_FALSE(input->visible());
    // Sitting down does not reach into a panel that is already open; the input appears at the next
    // touch of the chat button.
    seatMe();
    EXPECT_FALSE(input->visible());
    app.click("chatBtn");
    EXPECT_TRUE(input->visible());

    // The notifier blinks for 1.5 s after each message.
    auto notifier = app.screen()->getChildByName("chatNotifier");
    app.screen()->chatNotification();
    EXPECT_TRUE(notifier->visible());
    // The second message comes at 1000 ms and the check at 1600, past the first message's 1500 but
    // short of the second's 2500.
    app.advance(1000);
    app.screen()->chatNotification();
    app.advance(600);
    EXPECT_FALSE(notifier->visible()); // the first message's timer hides it
    // Leaving the stage takes the chat panel with it.
    app.doc->setModeLobby();
    EXPECT_EQ(panel->stage(), nullptr);
    // The hooks hold references to this test's locals, so they are emptied before those go out of
    // scope.
    hooks = {};
}

// A touch on another player's seat opens his full profile, made as the program makes it, in
// place of the table; its close brings the table back and the next touch opens it again.
TEST_F(GameUITest, ASeatTouchOpensTheProfileAndItsCloseBringsTheTableBack)
{
    app.profile("p3", "Cleo Brandt");
    app.announce({ { 3, "p3", "800" } });
    auto touchSeat = [&] { app.clickOn(app.seat(3).getChildByName("profileClick")); };
    // The second round shows that closing cleared the stored profile; one left behind would block
    // the next touch, since only one may be open.
    for (int round = 0; round < 2; ++round) {
        touchSeat();
        auto profile = app.onStage<userProfile>();
        ASSERT_TRUE(profile) << "touch " << round;
        EXPECT_EQ(profile->getPlayerId(), "p3");
        EXPECT_EQ(app.screen()->getProfile(), profile);
        EXPECT_FALSE(app.screen()->visible());
        app.clickOn(profile->getChildByName("closeProf"));
        EXPECT_EQ(profile->stage(), nullptr);
        EXPECT_TRUE(app.screen()->visible());
        EXPECT_FALSE(app.screen()->getProfile());
    }
    // When no profile opens, the table stays.
    auto& hooks = GameUI::popUps();
    // Kept so that the shared hook can be restored once the empty result has been tried.
    auto real = hooks.userProfile;
    hooks.userProfile = [](const std::string&) { return std::shared_ptr<platform::DisplayObject>(); };
    touchSeat();
    EXPECT_TRUE(app.screen()->visible());
    hooks.userProfile = real;
}
