#include "support/LoginApp.h"

#include "core/Game.h"
#include "core/events/GameEvent.h"
#include "core/events/HouseEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/Server.h"
#include "lobby/bonus/HourlyBonusShareMsgs.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/home/UserArea.h"
#include "platform/device/Dialog.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

using namespace pelorax;
using nlohmann::json;

namespace {

// The document with a lobby and a logged-in server link, but no login hook-up: the
// lottery is driven by the draw-time events alone.
struct Lotto : LoginApp {
    Lotto()
        : LoginApp(false)
    {
        h.login({ { "chips", "1000" } });
        doc->addUserArea();
        doc->setModeLobby();
    }
    HomeScreen& lobby() { return *doc->getHomeScreen(); }
    std::string digits()
    {
        std::string out;
        for (auto* name : { "a", "b", "c", "d" })
            out += lobby().hourlyLotto->getChildByName<platform::TextField>(name)->text();
        return out;
    }
    bool claimShown() { return lobby().hourlyLottoBtn->visible() && !lobby().hourlyLotto->visible(); }
    void drawTime(json seconds) { h.server().dispatchEvent(GameEvent(GameEvent::LOTTERY_UPDATE, std::move(seconds))); }
};

}

TEST(Lottery, CountsDownAsMinutesAndSeconds)
{
    Lotto app;
    EXPECT_EQ(app.digits(), ""); // before the first draw time
    EXPECT_FALSE(app.lobby().hourlyLottoBtn->visible());
    struct Case {
        json seconds;
        const char* digits;
    };
    const Case cases[] = { { 3599, "5959" }, { 65, "0105" }, { 9, "0009" }, { 6000, "0100" }, { 61.9, "0101" },
        { "90", "0130" }, { "soon", "0000" } };
    for (const auto& c : cases) {
        app.drawTime(c.seconds);
        EXPECT_EQ(app.digits(), c.digits) << c.seconds;
    }
    app.drawTime(65);
    app.h.advance(1000);
    EXPECT_EQ(app.digits(), "0104");
    EXPECT_FALSE(app.claimShown());
    app.h.advance(64000);
    EXPECT_EQ(app.digits(), "0000");
    EXPECT_TRUE(app.claimShown());

    // The countdown runs on while no lobby is shown; the next lobby shows where it is.
    app.drawTime(65);
    app.h.advance(5000);
    HouseEvent joined(HouseEvent::TABLE_JOINED);
    app.doc->setModeTable(joined);
    app.h.advance(10000);
    app.doc->setModeLobby();
    EXPECT_EQ(app.digits(), "0050");
}

TEST(Lottery, AtZeroTheClaimButtonStaysUntilTheNextDrawTime)
{
    Lotto app;
    app.drawTime(0);
    EXPECT_TRUE(app.claimShown());
    app.h.advance(1000); // -1: the timer stops, the button stays
    EXPECT_TRUE(app.claimShown());
    EXPECT_EQ(app.digits(), "00-1");
    app.h.advance(5000);
    EXPECT_EQ(app.digits(), "00-1");

    // Each press opens an hourly bonus pop-up; the button stays until a new draw time.
    app.h.click("hourlyLottoBtn");
    // The pop-up covers the lobby; the button is pressed once more behind it.
    app.lobby().hourlyLottoBtn->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK, 0, 0));
    EXPECT_EQ(app.onStage<HourlyBonusShareMsgs>().size(), 2u);
    EXPECT_TRUE(app.lobby().hourlyLottoBtn->visible());
    app.drawTime(3600);
    EXPECT_FALSE(app.claimShown());
    EXPECT_TRUE(app.lobby().hourlyLotto->visible());
}

TEST(Lottery, OkResetsTheTimerAndShareClaimsTheChips)
{
    Lotto app;
    app.drawTime(0);
    auto& server = app.h.server();
    auto& local = *app.h.game().getPlayerStore().getLocalPlayer();

    // OK: the pop-up goes, the loyalty timer is reset, and its answer asks for the next draw.
    app.h.click("hourlyLottoBtn");
    app.h.sent.clear();
    app.h.click("okBtn");
    EXPECT_TRUE(app.onStage<HourlyBonusShareMsgs>().empty());
    EXPECT_EQ(app.h.sent, (std::vector<std::string> { "POST /management/profile/p1/resetLoyaltyBonus" }));
    app.h.admin.script("/management/server/nextlotterydraw", R"({"drawTime":1800})");
    ASSERT_TRUE(app.h.settle());
    EXPECT_EQ(app.h.sent.back(), "GET /management/server/nextlotterydraw");
    EXPECT_EQ(app.digits(), "3000");

    // Share: the pop-up goes at once; the claim follows the share dialog, whatever its end.
    app.drawTime(0);
    app.h.click("hourlyLottoBtn");
    app.h.click("shareBtn");
    EXPECT_TRUE(app.onStage<HourlyBonusShareMsgs>().empty());
    app.h.sent.clear();
    app.h.admin.script("/management/profile/p1/lottery", R"({"chips":"500"})");
    ASSERT_TRUE(app.alerts.dialog(platform::Dialog::Kind::FacebookShare));
    app.alerts.dialog(platform::Dialog::Kind::FacebookShare)->press("Cancel");
    app.h.advance(0);
    EXPECT_EQ(app.h.sent, (std::vector<std::string> { "GET /management/profile/p1/lottery" }));
    ASSERT_TRUE(app.h.settle());
    EXPECT_EQ(local.getBigChips(), 1500);
    EXPECT_EQ(app.h.sent.back(), "GET /management/server/nextlotterydraw");

    // A claim answer with an error shows it and adds nothing.
    server.dispatchEvent(GameEvent(GameEvent::LOTTERY_CLAIM, { { "chips", "500" }, { "error", "Already claimed" } }));
    EXPECT_EQ(local.getBigChips(), 1500);
    EXPECT_EQ(app.alerts.open(), (std::vector<std::string> { "Error / Already claimed [OK]" }));
}
