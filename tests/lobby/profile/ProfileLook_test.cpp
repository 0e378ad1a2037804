/*
 * Takes pictures of the profile, wealth and purchase screens at two widths, and checks that their
 * main controls stay inside the visible stage. It walks through the local player's own profile
 * first, from there into his wealth and the two purchase pop-ups, and then through another
 * player's profile and wealth. Each screen is closed before the next walk begins, so that the
 * pictures don't overlap.
 */
#include "support/LookStage.h"

#include "core/Game.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "lobby/home/UserArea.h"
#include "lobby/profile/BottomGrid.h"
#include "lobby/profile/BuyItemAlert.h"
#include "lobby/profile/BuyItemPopUp.h"
#include "lobby/profile/userProfile.h"
#include "lobby/profile/userWealth.h"
#include "platform/render/Window.h"
#include "support/RenderHeadless.h"
#include "support/SnapshotPath.h"

#include <gtest/gtest.h>

using namespace pelorax;
using json = nlohmann::json;

namespace {

struct Look : test::LookStage {
    explicit Look(int width)
        : LookStage(width, "profile")
    {
        json items = json::array();
        // Item n costs n * 250000 chips, so item 3 costs 750000, the amount that the purchase
        // alert in the test is given. The store's reply is set before the sign-in.
        for (int id = 1; id <= 10; ++id)
            items.push_back({ { "itemID", id }, { "price", id * 250000 } });
        s.admin.reply("/management/itemstore", json { { "ItemStore", items } }.dump());
        s.logIn("p1");
        s.profile({ { "playerId", "p1" }, { "playerName", "Sam Carter" }, { "chips", "1234567890" }, { "statusLevel", 5 },
            { "worldRank", 40 }, { "country", 0 }, { "joined", "2024-03-01" }, { "achievements", { 1, 2, 3, 4, 5 } },
            { "storeItems", { 1, 10, 6 } } });
        s.doc->addUserArea();
        s.lobby();
        s.settle();
    }
    void save(const std::string& name)
    {
        s.advance(50);
        saveSnapshot(name);
    }
    // Every named control that shows lies inside the visible part of the stage.
    void onScreen(const platform::DisplayObjectContainer& screen, std::initializer_list<const char*> names)
    {
        // The side limits come from the stage, since the visible part changes with the width,
        // while the height is 640 at both. A control that touches an edge still passes.
        auto visible = s.stage->visibleBounds();
        for (auto* name : names) {
            auto c = screen.getChildByName(name);
            // A missing control ends this helper alone, so the names after it go unchecked while
            // the calling test carries on.
            ASSERT_TRUE(c) << name;
            auto box = c->getBounds(nullptr);
            EXPECT_GE(box.x, visible.x) << name;
            EXPECT_LE(box.right(), visible.right()) << name;
            EXPECT_GE(box.y, 0) << name;
            EXPECT_LE(box.bottom(), 640) << name;
        }
    }
};

}

TEST(ProfileLook, ProfilesWealthAndPurchaseDrawOnScreenAtBothWidths)
{
    for (int width : { 960, 1136 }) {
        SCOPED_TRACE(width);
        auto w = std::to_string(width);
        Look look(width);
        auto& strip = *look.s.doc->getUserArea();
        strip.popUpPro("p1");
        auto* own = strip.getProfile();
        // The same data as at sign-in, sent again now that the profile is open, so that the open
        // screen receives an update of its own.
        look.s.profile({ { "playerId", "p1" }, { "playerName", "Sam Carter" }, { "chips", "1234567890" }, { "statusLevel", 5 },
            { "worldRank", 40 }, { "joined", "2024-03-01" }, { "achievements", { 1, 2, 3, 4, 5 } }, { "storeItems", { 1, 10, 6 } } });
        look.onScreen(*own, { "closeProf", "profileImg", "playerName", "playerValue", "wealthBtn", "achievBtn", "viewFriendsBtn", "joinAtTable" });
        look.save("profile-own-" + w);

        look.s.tap(*own->getChildByName("wealthBtn"));
        auto wealth = std::dynamic_pointer_cast<userWealth>(own->getWealth());
        ASSERT_TRUE(wealth);
        look.onScreen(*wealth, { "closeBtn" });
        look.onScreen(*wealth->grid(), { "airplaneMask", "yachtMask", "clothingMask", "islandMask" });
        look.save("wealth-own-" + w);
        look.s.stage->addChild(std::make_shared<BuyItemAlert>(look.s.doc->getGame()->getPlayerStore().getLocalPlayer(), 3, "Car", ChipAmount(750000)));
        look.save("wealth-confirm-" + w);
        // The alert was added last, so it is the topmost child, and removing the last index takes
        // away nothing else.
        look.s.stage->removeChildAt(look.s.stage->numChildren() - 1);
        auto waiting = std::make_shared<BuyItemPopUp>(3);
        look.s.stage->addChild(waiting);
        look.save("wealth-purchasing-" + w);
        look.s.stage->removeChild(waiting.get());
        // The wealth screen is closed before the profile that opened it, and the strip's profile
        // is removed before p2's is asked for.
        wealth->closeThis();
        strip.removePopUpPro();

        auto he = look.s.doc->getGame()->getPlayerStore().getPlayerById("p2");
        // The record is filled before the profile opens and sent again afterwards, as for the
        // local player. His table id is there for the joinAtTable control, and his two items for
        // the wealth picture.
        he->onReceivePlayer({ { "playerId", "p2" }, { "playerName", "Maya Lindqvist" }, { "chips", "98765432" }, { "statusLevel", 7 },
            { "worldRank", 3 }, { "joined", "2023-11-20" }, { "tableId", "t3" }, { "storeItems", { 2, 5 } } });
        strip.popUpPro("p2");
        auto* other = strip.getProfile();
        he->onReceivePlayer({ { "playerId", "p2" }, { "playerName", "Maya Lindqvist" }, { "chips", "98765432" }, { "statusLevel", 7 },
            { "worldRank", 3 }, { "joined", "2023-11-20" }, { "tableId", "t3" }, { "storeItems", { 2, 5 } } });
        look.onScreen(*other, { "otherAchievBtn", "giftBtn", "addFriendBtn", "pendingFriends", "joinAtTable" });
        look.save("profile-other-" + w);
        look.s.tap(*other->getChildByName("wealthBtn"));
        look.save("wealth-other-" + w);
    }
}
