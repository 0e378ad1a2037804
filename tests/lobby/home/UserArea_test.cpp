#include "support/LobbyStage.h"

#include "core/Game.h"
#include "core/events/GameEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/Server.h"
#include "core/stores/ChipPackages.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/home/UserArea.h"
#include "lobby/profile/userProfile.h"
#include "lobby/store/BuyChipsMenu.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelorax;
using json = nlohmann::json;

namespace {

struct Strip {
    Strip() { s.lobby(); }

    UserArea& make()
    {
        s.doc->removeUserArea();
        s.doc->addUserArea();
        return *s.doc->getUserArea();
    }
    std::shared_ptr<platform::DisplayObject> child(const char* name) { return s.doc->getUserArea()->findDescendant(name); }
    std::string text(const char* name) { return std::dynamic_pointer_cast<platform::TextField>(child(name))->text(); }
    int levelFrame() { return std::dynamic_pointer_cast<platform::MovieClip>(child("levelDot"))->currentFrame(); }
    void saleFlag(bool on) { s.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_ISSALEON, { { "Settings", { { "isSaleOn", on } } } })); }
    template<typename T>
    std::size_t onStage()
    {
        auto& kids = s.stage->children();
        return std::count_if(kids.begin(), kids.end(), [](auto& c) { return std::dynamic_pointer_cast<T>(c) != nullptr; });
    }

    test::LobbyStage s;
};

}

TEST(UserArea, TheTapHintShowsOnceARunUntilTappedOrThirtySecondsPass)
{
    Strip t;
    t.make();
    auto hint = t.child("tapForProfileBtn");
    EXPECT_TRUE(hint->visible());
    t.s.advance(UserArea::kHintMillis - 1);
    EXPECT_TRUE(hint->visible());
    t.s.advance(1);
    EXPECT_FALSE(hint->visible());
    EXPECT_FALSE(t.s.doc->getTapped());

    // A strip made after the flag was cleared shows no hint and starts no timer.
    t.make();
    EXPECT_FALSE(t.child("tapForProfileBtn")->visible());
    t.s.doc->setTapped(true);
    t.s.advance(2 * UserArea::kHintMillis);
    EXPECT_TRUE(t.s.doc->getTapped());

    // Tapped before its time the hint goes at once, and the time passing changes nothing.
    t.make();
    hint = t.child("tapForProfileBtn");
    t.s.advance(10000);
    t.s.tap(*hint);
    EXPECT_FALSE(hint->visible());
    EXPECT_FALSE(t.s.doc->getTapped());
    EXPECT_EQ(t.onStage<userProfile>(), 0u); // the hint opens nothing
    t.s.advance(UserArea::kHintMillis);
    EXPECT_FALSE(hint->visible());

    // Opening the profile the hint points to ends the hint too, so that it does not stay
    // over the table the player goes to next.
    t.s.doc->setTapped(true);
    t.make();
    hint = t.child("tapForProfileBtn");
    ASSERT_TRUE(hint->visible());
    t.s.tap(*t.child("popUpProBtn"));
    EXPECT_FALSE(hint->visible());
    EXPECT_FALSE(t.s.doc->getTapped());
    EXPECT_EQ(t.onStage<userProfile>(), 1u);
}

TEST(UserArea, BuyChipsIsDimmedUntilTheSaleFlagAndTheBadgeFollowsTheFlag)
{
    Strip t;
    auto& strip = t.make();
    auto badge = t.child("saleMC");
    EXPECT_EQ(strip.buyChipsBtn->alpha(), UserArea::kBuyChipsDimmed);
    EXPECT_FALSE(badge->visible());
    // Dimmed, it opens the store all the same.
    t.s.tap(*strip.buyChipsBtn);
    EXPECT_EQ(t.onStage<BuyChipsMenu>(), 1u);
    t.s.doc->removeBuyChipsMenu();

    t.saleFlag(false);
    EXPECT_EQ(strip.buyChipsBtn->alpha(), 1.0);
    EXPECT_TRUE(strip.buyChipsBtn->mouseEnabled());
    EXPECT_FALSE(badge->visible());
    t.saleFlag(true);
    EXPECT_TRUE(badge->visible());
    // A strip made while the sale is on shows the badge from the start, on a dimmed button.
    auto& next = t.make();
    EXPECT_TRUE(t.child("saleMC")->visible());
    EXPECT_EQ(next.buyChipsBtn->alpha(), UserArea::kBuyChipsDimmed);
}

TEST(UserArea, BillingReadyBrightensBuyChips)
{
    Strip t;
    auto& strip = t.make();
    EXPECT_EQ(strip.buyChipsBtn->alpha(), UserArea::kBuyChipsDimmed);
    t.s.doc->getGame()->getChipPackages().onServiceReady();
    EXPECT_EQ(strip.buyChipsBtn->alpha(), 1.0);
    EXPECT_TRUE(strip.buyChipsBtn->mouseEnabled());
}

TEST(UserArea, DetailsFollowTheLocalPlayerOnly)
{
    Strip t;
    t.make();
    EXPECT_EQ(t.text("fbFirstName"), "");
    EXPECT_EQ(t.text("userCredits"), "$0");
    EXPECT_EQ(t.levelFrame(), 1);

    t.s.profile({ { "playerId", "p1" }, { "playerName", "Ada" }, { "chips", "2500" }, { "statusLevel", 4 } });
    EXPECT_EQ(t.text("fbFirstName"), "Ada");
    EXPECT_EQ(t.text("userCredits"), "$2.5K");
    EXPECT_EQ(t.levelFrame(), 4);

    // Chips set without a profile update show at once, and updateChipsValue reads them again.
    t.s.player().setBigChips(1250000);
    EXPECT_EQ(t.text("userCredits"), "$1.25M");
    t.s.doc->getUserArea()->updateChipsValue();
    EXPECT_EQ(t.text("userCredits"), "$1.25M");

    auto other = t.s.doc->getGame()->getPlayerStore().getPlayerById("p9");
    other->onReceivePlayer({ { "playerId", "p9" }, { "playerName", "Bob" }, { "chips", "7" }, { "statusLevel", 9 } });
    EXPECT_EQ(t.text("fbFirstName"), "Ada");
    EXPECT_EQ(t.levelFrame(), 4);

    // A level the level clip has no frame for shows its nearest frame.
    t.s.profile({ { "playerId", "p1" }, { "playerName", "Ada" }, { "chips", "2500" }, { "statusLevel", 12 } });
    EXPECT_EQ(t.levelFrame(), 10);
}

TEST(UserArea, HoldsOneFullProfileAtATime)
{
    Strip t;
    t.s.player().setId("p1");
    auto& strip = t.make();
    auto* lobby = t.s.doc->getHomeScreen();
    t.s.tap(*t.child("popUpProBtn"));
    auto* profile = strip.getProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->getPlayerId(), "p1");
    EXPECT_EQ(profile->parent(), t.s.stage.get());
    EXPECT_FALSE(lobby->visible());

    // A leaderboard row asking for another profile meanwhile is ignored.
    strip.popUpPro("p2");
    EXPECT_EQ(strip.getProfile(), profile);
    EXPECT_EQ(t.onStage<userProfile>(), 1u);
    strip.setProfileVisible(false);
    EXPECT_FALSE(profile->visible());
    strip.setProfileVisible(true);

    // Closed by its own button, it shows the lobby and the strip forgets it.
    t.s.tap(*profile->getChildByName("closeProf"));
    EXPECT_EQ(strip.getProfile(), nullptr);
    EXPECT_EQ(t.onStage<userProfile>(), 0u);
    EXPECT_TRUE(lobby->visible());
    t.s.tap(*t.child("popUpProBtn"));
    ASSERT_NE(strip.getProfile(), nullptr);
    strip.removePopUpPro();
    EXPECT_EQ(strip.getProfile(), nullptr);
    EXPECT_EQ(t.onStage<userProfile>(), 0u);
}
