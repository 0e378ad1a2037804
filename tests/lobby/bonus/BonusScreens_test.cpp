/*
 * Checks which streak arrow the daily bonus screens light, how their info area opens and closes,
 * and when the level-up screen reads the player's level. Clicks are sent as events straight to
 * named buttons, and the visible arrows are collapsed into a string so that one comparison covers
 * them all. The arrow cases are run on both the plain and the family variant.
 */
#include "support/LoginApp.h"

#include "core/Game.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "lobby/bonus/DailyChip.h"
#include "lobby/bonus/LevelUp.h"
#include "lobby/bonus/TodaysBonus.h"
#include "lobby/bonus/TodaysBonusFamily.h"
#include "lobby/bonus/TodaysBonusInfo.h"
#include "lobby/bonus/TodaysBonusInfoFamily.h"
#include "platform/display/MouseEvent.h"

#include <gtest/gtest.h>

using namespace pelorax;
using nlohmann::json;

namespace {

void click(platform::DisplayObjectContainer& parent, const std::string& button)
{
    auto b = parent.getChildByName(button);
    ASSERT_TRUE(b) << button;
    b->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK, 0, 0));
}

// The arrows shown, as their numbers ("3", or "" for none).
std::string arrows(const TodaysBonusInfo& info)
{
    // Digits are joined in order, so arrows 1 and 3 together give "13", and a match with "3" also
    // proves that no other arrow is lit. A missing arrow clip counts as hidden.
    std::string out;
    for (int i = 1; i <= TodaysBonusInfo::kArrows; ++i)
        if (auto a = info.getChildByName("arrow" + std::to_string(i)); a && a->visible())
            out += std::to_string(i);
    return out;
}

std::shared_ptr<TodaysBonusInfo> infoOf(DailyChip& chip, const char* panel)
{
    auto p = chip.getChildByName<TodaysBonus>(panel);
    return p ? p->getInfoArea() : nullptr;
}

}

TEST(BonusScreens, TheStreakMarksOneArrowForTheDay)
{
    LoginApp app(false);
    struct Case {
        int day;
        std::string arrow;
    };
    // Days 1 to 4 light their own arrow; 5 and the values tried outside that range, 9, 0 and -2,
    // light the fifth.
    const std::vector<Case> cases { { 1, "1" }, { 2, "2" }, { 3, "3" }, { 4, "4" }, { 5, "5" }, { 9, "5" }, { 0, "5" }, { -2, "5" } };
    for (auto& c : cases) {
        // The cast gives both elements the same type, which the braced list needs.
        for (auto info : { std::make_shared<TodaysBonusInfo>(), std::static_pointer_cast<TodaysBonusInfo>(std::make_shared<TodaysBonusInfoFamily>()) }) {
            EXPECT_EQ(arrows(*info), "");
            info->setDays(c.day);
            EXPECT_EQ(arrows(*info), c.arrow) << c.day;
        }
    }
}

TEST(BonusScreens, TheDailyBonusMarksItsDayOnBothPanelsAndTheInfoAreaOpensAndCloses)
{
    LoginApp app(false);
    struct Case {
        json data;
        std::string arrow;
    };
    // Days left out, or null data, light the first arrow, unlike an explicit 0, which setDays
    // turns into the fifth.
    const std::vector<Case> cases {
        { json::parse(R"({"consecutive":1500000,"family":0,"days":3})"), "3" },
        { json::parse(R"({"consecutive":1500000,"family":250000})"), "1" },
        { json::parse(R"({"family":0,"days":7})"), "5" },
        { nullptr, "1" },
    };
    for (auto& c : cases) {
        // The chip is never put on a stage, so its arrows must already be set once it is
        // constructed.
        DailyChip chip(c.data);
        for (auto panel : { "todaysBonus", "todaysBonusFamily" }) {
            auto info = infoOf(chip, panel);
            ASSERT_TRUE(info) << panel;
            EXPECT_EQ(arrows(*info), c.arrow) << c.data.dump() << " " << panel;
            EXPECT_FALSE(info->visible()) << panel;
        }
    }
    DailyChip chip(json::parse(R"({"consecutive":1500000,"family":0,"days":2})"));
    auto panel = chip.getChildByName<TodaysBonus>("todaysBonus");
    ASSERT_TRUE(panel);
    auto info = panel->getInfoArea();
    click(*panel, "infoBtn");
    EXPECT_TRUE(info->visible());
    click(*info, "closeBtn");
    EXPECT_FALSE(info->visible());
    EXPECT_TRUE(panel->visible());
    EXPECT_TRUE(std::dynamic_pointer_cast<TodaysBonusFamily>(chip.getChildByName("todaysBonusFamily")));
    EXPECT_TRUE(std::dynamic_pointer_cast<TodaysBonusInfoFamily>(infoOf(chip, "todaysBonusFamily")));
}

TEST(BonusScreens, LevelUpShowsTheLevelOnItsFirstAdditionOnly)
{
    LoginApp app(false);
    app.h.login({ { "statusLevel", 3 } });
    auto levelUp = std::make_shared<LevelUp>();
    EXPECT_EQ(LoginApp::text(*levelUp, "newLevelTxt"), "");
    app.h.stage->addChild(levelUp);
    EXPECT_EQ(LoginApp::text(*levelUp, "newLevelTxt"), "Level 3. Multi Billionaire");
    // The level is raised to 5 between the two additions; without that, a second reading would
    // also give 3 and go unnoticed.
    app.h.game().getPlayerStore().getLocalPlayer()->onReceivePlayer({ { "playerId", "p1" }, { "statusLevel", 5 } });
    app.h.stage->removeChild(levelUp.get());
    app.h.stage->addChild(levelUp);
    EXPECT_EQ(LoginApp::text(*levelUp, "newLevelTxt"), "Level 3. Multi Billionaire");
    click(*levelUp, "okBtn");
    // The test's own shared pointer keeps the screen alive after it has left the stage, so its
    // parent can still be asked.
    EXPECT_EQ(levelUp->parent(), nullptr);
}
