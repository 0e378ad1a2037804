/*
 * Builds the buddy, bonus, options and inbox screens one after another and saves a picture of
 * each, named by screen and stage width. Look scripts the server's answers and signs p1 in; its
 * show method puts one screen on that stage, runs an optional step on it, takes the picture and
 * removes the screen again. The test goes through the same list twice, with a fresh Look for each
 * of the widths 960 and 1136.
 */
#include "support/LookStage.h"

#include "core/model/PlayerObject.h"
#include "lobby/bonus/DailyChip.h"
#include "lobby/bonus/LevelUp.h"
#include "lobby/bonus/TodaysBonus.h"
#include "lobby/bonus/TodaysBonusInfo.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/options/OptionsMenu.h"
#include "lobby/social/BuddiesAccepted.h"
#include "lobby/social/BuddiesDecline.h"
#include "lobby/social/BuddiesRequest.h"
#include "lobby/social/BuddiesSent.h"
#include "lobby/social/MessagesMenu.h"
#include "platform/display/MouseEvent.h"
#include "platform/render/Window.h"
#include "support/RenderHeadless.h"
#include "support/SnapshotPath.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pelorax;
using json = nlohmann::json;

namespace {

// The buddy, bonus, options and inbox screens over the lobby of a signed-in player, as a
// screen of this width shows them.
struct Look : test::LookStage {
    explicit Look(int width)
        : LookStage(width, "popups")
        , m_width(width)
    {
        // The answers are registered before the lobby and the login, so that requests sent by
        // either can find them. Id p9 is the buddyId that the buddy screens are built with.
        s.admin.reply("/management/profile/p9", R"({"playerId":"p9","playerName":"Maya Lopez"})");
        s.admin.reply("/management/profile/p1/messages", json { { "messages", {
            { { "imageURL", "" }, { "title", "Welcome to Pelorax!" }, { "msg", "Your first chips are waiting at the tables. Good luck!" }, { "new", true } },
            { { "imageURL", "" }, { "title", "Weekend tournament" }, { "msg", "Play this weekend and win a share of the prize pool." }, { "new", false } },
            { { "imageURL", "" }, { "title", "New tables" }, { "msg", "High-stakes VIP tables are open now." }, { "new", true } } } } }.dump());
        s.doc->addUserArea();
        s.lobby();
        s.logIn();
        s.profile({ { "playerId", "p1" }, { "playerName", "Ada Lovelace" }, { "chips", "1234567890" }, { "statusLevel", 5 } });
    }
    // Puts the screen on the stage, saves a picture of it and checks that it lies on the
    // screen; then takes it away again.
    void show(const std::string& name, const std::shared_ptr<platform::DisplayObject>& screen,
        const std::function<void()>& then = {})
    {
        s.stage->addChild(screen);
        s.settle();
        // The optional step runs once the screen has settled on the stage and before the last
        // frame, so what a click opens is in the picture.
        if (then)
            then();
        s.frames(1);
        auto visible = s.stage->visibleBounds();
        auto box = screen->getBounds(nullptr);
        EXPECT_GE(box.x, visible.x - 400) << name;
        saveSnapshot(name + "-" + std::to_string(m_width));
        // A screen that has no parent by now is left alone. Taking it off keeps it out of the next
        // picture and lets the same object be shown again, as the family bonus is.
        if (auto* p = screen->parent())
            p->removeChild(screen.get());
    }

    int m_width;
};

void click(platform::DisplayObjectContainer& parent, const char* name)
{
    auto b = parent.getChildByName(name);
    // A failed ASSERT returns from this function alone: the caller goes on, but nothing is
    // dispatched to a null button.
    ASSERT_TRUE(b) << name;
    b->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK, 0, 0));
}

}

TEST(PlayerPopUpsLook, TheBuddyBonusOptionsAndInboxScreensDrawAtBothWidths)
{
    const json buddy { { "id", "n1" }, { "type", 0 }, { "message", { { "buddyId", "p9" } } } };
    for (int width : { 960, 1136 }) {
        Look look(width);
        look.show("buddy-request", std::make_shared<BuddiesRequest>(buddy));
        look.show("buddy-accepted", std::make_shared<BuddiesAccepted>(buddy));
        look.show("buddy-declined", std::make_shared<BuddiesDecline>(buddy));
        // Takes the bare object with buddyId, while the other three buddy screens take the whole
        // message that wraps it.
        look.show("buddy-sent", std::make_shared<BuddiesSent>(json { { "buddyId", "p9" } }));
        look.show("level-up", std::make_shared<LevelUp>());
        look.show("daily-bonus", std::make_shared<DailyChip>(json::parse(R"({"consecutive":1500000,"family":0,"days":3})")));
        auto family = std::make_shared<DailyChip>(json::parse(R"({"consecutive":1500000,"family":250000,"days":6})"));
        look.show("daily-bonus-family", family);
        auto plain = std::make_shared<DailyChip>(json::parse(R"({"consecutive":1500000,"family":0,"days":3})"));
        look.show("daily-bonus-info", plain, [&] { click(*plain->getChildByName<TodaysBonus>("todaysBonus"), "infoBtn"); });
        look.show("daily-bonus-family-info", family,
            [&] { click(*family->getChildByName<TodaysBonus>("todaysBonusFamily"), "infoBtn"); });
        // For the settings tab the menu is pictured unclicked; for the other two the constant is
        // the index into getTabs(). Its value also goes into the picture's name.
        for (int tab : { OptionsMenu::SETTINGS_TAB, OptionsMenu::IMAGES_TAB, OptionsMenu::HELP_TAB }) {
            auto menu = std::make_shared<OptionsMenu>();
            look.show("options-" + std::to_string(tab), menu, [&] {
                if (tab != OptionsMenu::SETTINGS_TAB)
                    menu->getTabs()[tab]->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK, 0, 0));
            });
        }
        look.show("inbox", std::make_shared<MessagesMenu>());
    }
}
