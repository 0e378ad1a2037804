/*
 * Drives signing in from start to finish through a LoginApp, whose harness answers requests with
 * scripted replies, and checks what is on screen and which requests went out. A test builds the
 * app with or without a saved sign-in, lets the harness settle so that outstanding replies are
 * handled, then reads the document, the alerts and the request log. Before settling, the login
 * pop-up covers a hidden lobby; afterwards either the lobby is shown or the login page is back.
 * Later tests add what a deep link, the install reward check and a logout do to that state.
 */
#include "support/LoginApp.h"

#include "core/Game.h"
#include "core/login/LoginPage.h"
#include "core/login/LoginPopup.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/Server.h"
#include "core/ui/FanMsg.h"
#include "core/ui/MobileInstallReward.h"
#include "core/ui/Welcome.h"
#include "lobby/bonus/DailyChip.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/home/UserArea.h"
#include "platform/device/InvokeEvent.h"
#include "platform/device/NativeApplication.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelorax;
using nlohmann::json;

namespace {
// Gives the position of the first exact match, or -1 if the request never went out. The signed
// type matters to the order checks: a missing request fails EXPECT_GE(draw, 8), where an unsigned
// -1 would wrap to a huge position and pass.
std::ptrdiff_t indexOf(const std::vector<std::string>& sent, const std::string& request)
{
    auto it = std::find(sent.begin(), sent.end(), request);
    return it == sent.end() ? -1 : it - sent.begin();
}
}

TEST(LoginFlow, ASavedSignInGoesStraightToALoggedInLobbyWithTheRegistrysRequestsInOrder)
{
    // The arguments are the saved sign-in, the fields of the login reply and the link the app
    // starts with. Each can be followed further down: the link's query ends the login request,
    // status level 2 reads "2. Fish", and country 44 appears in the country leaderboard's path.
    LoginApp app(true,
        { { "playerId", "p1" }, { "playerName", "Ann" }, { "chips", "1500" }, { "statusLevel", 2 }, { "country", 44 } },
        "pelorax://fan?ref=fan&x=1");
    auto& doc = *app.doc;
    // The login page came and went at once; the lobby waits under the login pop-up.
    EXPECT_EQ(doc.getLoginPage(), nullptr);
    EXPECT_TRUE(doc.getChildByName("peloraxLogo")->visible());
    EXPECT_FALSE(doc.getChildByName("peloraxLogo2")->visible());
    ASSERT_NE(doc.getLoginPopup(), nullptr);
    EXPECT_EQ(LoginApp::text(*doc.getLoginPopup(), "titleTxt"), "Logging in...");
    EXPECT_EQ(LoginApp::text(*doc.getLoginPopup(), "detailsTxt1"), "Please wait...");
    ASSERT_NE(doc.getHomeScreen(), nullptr);
    EXPECT_FALSE(doc.getHomeScreen()->visible());
    ASSERT_NE(doc.getUserArea(), nullptr);

    ASSERT_TRUE(app.h.settle());
    EXPECT_TRUE(app.h.server().isLoggedIn());
    EXPECT_EQ(doc.getLoginPopup(), nullptr);
    EXPECT_TRUE(doc.getHomeScreen()->visible());
    EXPECT_TRUE(app.alerts.open().empty());
    // The login reply was the local profile.
    auto& local = *app.h.game().getPlayerStore().getLocalPlayer();
    EXPECT_EQ(local.getFirstName(), "Ann");
    EXPECT_EQ(local.getBigChips(), 1500);
    EXPECT_EQ(local.getStatusLevelStr(), "2. Fish");

    // The login with the deep-link query, then the registry's components in their order
    // (the lobby's own requests follow them), the document's next lottery draw, and the
    // leaderboards that the local profile's update asks for.
    const auto& sent = app.h.sent;
    // The first eight entries are copied below, so the log must be long enough before those
    // iterators are formed. Eleven is those eight plus the three requests looked up by position.
    ASSERT_GE(sent.size(), 11u);
    auto expected = std::vector<std::string> { "GET /management/mobile/login?fbUsername=1000777&fbToken=***&ref=fan&x=1" };
    for (auto& r : test::RegistryHarness::loginCatalogueRequests())
        expected.push_back(r);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 8), expected);
    auto draw = indexOf(sent, "GET /management/server/nextlotterydraw");
    auto friends = indexOf(sent, "GET /management/profile/p1/friendsLeaderBoard");
    auto country = indexOf(sent, "GET /management/leaderboards/country/44?first=1&length=50");
    // Only the relative order is fixed here, because the lobby's own requests may fall in between.
    // The chain also proves presence: a missing friends or country request has position -1 and
    // cannot exceed the one before it.
    EXPECT_GE(draw, 8);
    EXPECT_GT(friends, draw);
    EXPECT_GT(country, friends);
    // The sale flag asked for at start-up, before any login, never went out.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "GET /management/settings/isSaleOn"), 1);
}

TEST(LoginFlow, WhatALoginShowsAfterwards)
{
    struct Case {
        const char* name;
        json extras;
        std::vector<std::string> shown; // bottom first
    };
    // The presence of newUser decides and not its value: true and false both show Welcome, which
    // also takes the place of DailyChip. For the fan bonus, a success that is a text wins even
    // when empty, so the error beside it is ignored and nothing shows; a success of false is no
    // text, and the error is shown instead.
    const std::vector<Case> cases {
        { "nothing", json::object(), {} },
        { "daily bonus", { { "dailyBonusChips", { { "consecutive", 1500000 } } } }, { "DailyChip" } },
        { "daily bonus of a new player", { { "dailyBonusChips", json::object() }, { "newUser", true } }, { "Welcome" } },
        { "new player flag false", { { "newUser", false } }, { "Welcome" } },
        { "fan bonus too", { { "dailyBonusChips", json::object() }, { "fanBonus", { { "success", "Thanks, fan!" } } } },
            { "DailyChip", "FanMsg Thanks, fan!" } },
        { "fan bonus error", { { "fanBonus", { { "error", "Already claimed" } } } }, { "FanMsg Already claimed" } },
        { "empty fan bonus text", { { "fanBonus", { { "success", "" }, { "error", "Already claimed" } } } }, {} },
        { "fan bonus refused with a flag", { { "fanBonus", { { "success", false }, { "error", "Already claimed" } } } },
            { "FanMsg Already claimed" } },
        { "fan bonus flag alone", { { "fanBonus", { { "success", true } } } }, {} },
    };
    for (const auto& c : cases) {
        LoginApp app(true, c.extras);
        ASSERT_TRUE(app.h.settle()) << c.name;
        std::vector<std::string> shown;
        // Index 0 is the bottom of the stage, so the comparison covers stacking as well: with both
        // bonuses, FanMsg must lie above DailyChip. Children of other types are passed over.
        for (int i = 0; i < app.h.stage->numChildren(); ++i) {
            auto child = app.h.stage->getChildAt(i);
            // Reading dailyBonusChips from the const extras below needs the key to exist. That
            // holds because the cases expecting a DailyChip both carry it; a new case that shows
            // one without the key would break the lookup.
            if (auto daily = std::dynamic_pointer_cast<DailyChip>(child)) {
                shown.push_back("DailyChip");
                // Without `consecutive` the bonus reads 500,000,000.
                bool given = c.extras["dailyBonusChips"].contains("consecutive");
                EXPECT_EQ(LoginApp::text(*daily, "todayTotal"), given ? "$1.5M" : "$500M") << c.name;
            } else if (std::dynamic_pointer_cast<Welcome>(child)) {
                shown.push_back("Welcome");
            } else if (auto fan = std::dynamic_pointer_cast<FanMsg>(child)) {
                EXPECT_EQ(LoginApp::text(*fan, "titleTxt"), "Fan Bonus");
                shown.push_back("FanMsg " + LoginApp::text(*fan, "detailsTxt1"));
            }
        }
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

TEST(LoginFlow, AFailedLoginReturnsToTheLoginPageWithAnAlert)
{
    LoginApp app(true, { { "code", 500 }, { "error", "bad token" } });
    ASSERT_TRUE(app.h.settle());
    auto& doc = *app.doc;
    EXPECT_NE(doc.getLoginPage(), nullptr);
    EXPECT_TRUE(doc.getChildByName("peloraxLogo2")->visible());
    EXPECT_EQ(doc.getLoginPopup(), nullptr);
    // The home screen and user area already exist while the login is waiting, so a failure has to
    // take them down again and not merely leave them hidden.
    EXPECT_EQ(doc.getHomeScreen(), nullptr);
    EXPECT_EQ(doc.getUserArea(), nullptr);
    EXPECT_FALSE(app.h.server().isLoggedIn());
    // The alert has a fixed text; the reply's own "bad token" does not reach the user.
    EXPECT_EQ(app.alerts.open(), (std::vector<std::string> { "Error / Failed to connect to server [OK]" }));
}

TEST(LoginFlow, NoAnswerWithinThirtySecondsTimesTheLoginOut)
{
    LoginApp app(false);
    // The hold must be in place before the login goes out, or the reply would arrive and end the
    // wait before the clock is moved.
    app.h.admin.hold("/management/mobile/login");
    // No saved sign-in: the login page waits for its button.
    auto& doc = *app.doc;
    ASSERT_NE(doc.getLoginPage(), nullptr);
    EXPECT_TRUE(doc.getChildByName("peloraxLogo2")->visible());
    doc.hookUpLobby(); // as a Facebook login that succeeded does, after removing the page
    ASSERT_NE(doc.getLoginPopup(), nullptr);
    // Two steps pin the limit exactly. One millisecond short, the pop-up must still be there, so a
    // timer that fires early fails here; the last millisecond then reaches kTimeOutMillis, and a
    // late one fails below.
    app.h.advance(LoginPopup::kTimeOutMillis - 1);
    EXPECT_NE(doc.getLoginPopup(), nullptr);
    EXPECT_TRUE(app.alerts.open().empty());
    app.h.advance(1);
    EXPECT_EQ(doc.getLoginPopup(), nullptr);
    EXPECT_NE(doc.getLoginPage(), nullptr);
    EXPECT_EQ(doc.getHomeScreen(), nullptr);
    EXPECT_EQ(app.alerts.open(), (std::vector<std::string> { "Error / Connection timed out [OK]" }));
}

TEST(LoginFlow, FanBonusClaimedThroughADeepLinkWhileLoggedIn)
{
    struct Case {
        const char* reply;
        const char* balance;
        std::string shown; // the FanMsg text, or empty
    };
    // The balance starts at 1000 in each case and the chips are added whatever the outcome: "2500"
    // gives 3500, and "7" gives 1007 although that reply is an error. An empty success text shows
    // a standard sentence with the amount here, whereas in a login reply it shows nothing.
    const Case cases[] = {
        { R"({"fanBonus":{"chips":"2500","success":""}})", "3500", "You have successfully collected bonus 2,500 chips" },
        { R"({"fanBonus":{"chips":100,"success":"Enjoy!"}})", "1100", "Enjoy!" },
        { R"({"fanBonus":{"chips":"7","error":"Too late"}})", "1007", "Too late" },
        { R"({"fanBonus":{}})", "1000", "" },
        // A `success` that is no text is none: a refusal shows its error, never a collected bonus.
        { R"({"fanBonus":{"chips":0,"success":false,"error":"Already claimed"}})", "1000", "Already claimed" },
        { R"({"fanBonus":{"success":false}})", "1000", "" },
    };
    for (const auto& c : cases) {
        LoginApp app(true, { { "chips", "1000" } });
        ASSERT_TRUE(app.h.settle());
        app.h.sent.clear();
        app.h.admin.script("/management/profile/p1/claimFanBonus", c.reply);
        platform::InvokeEvent e({ "pelorax://fan?ref=fan" });
        platform::NativeApplication::instance().dispatchEvent(e);
        // Compared before settling, so the claim must go out during the dispatch itself. The log
        // was cleared after the login, which lets the check demand exactly one request, with the
        // link's query carried over.
        EXPECT_EQ(app.h.sent, (std::vector<std::string> { "POST /management/profile/p1/claimFanBonus?ref=fan" }));
        ASSERT_TRUE(app.h.settle());
        EXPECT_EQ(app.h.game().getPlayerStore().getLocalPlayer()->getBigChips(), ChipAmount(c.balance)) << c.reply;
        auto fans = app.onStage<FanMsg>();
        // Stops the test if the count is wrong, so fans[0] is never read from an empty list.
        ASSERT_EQ(fans.size(), c.shown.empty() ? 0u : 1u) << c.reply;
        if (!c.shown.empty()) {
            EXPECT_EQ(LoginApp::text(*fans[0], "detailsTxt1"), c.shown);
        }
    }
}

TEST(LoginFlow, TheInstallRewardShowsOnceAtATime)
{
    LoginApp app;
    ASSERT_TRUE(app.h.settle());
    const std::string path = std::string("/pelorax/playerbonus/") + LoginApp::kUserId;
    // With reward false nothing may appear, even though the reply names chips.
    app.h.tableHttp.script(path, R"({"reward":false,"chips":100})");
    app.h.server().checkMobileInstallReward(LoginApp::kUserId);
    ASSERT_TRUE(app.h.settle());
    EXPECT_EQ(app.doc->getMobileInstallReward(), nullptr);

    app.h.tableHttp.script(path, R"({"reward":true,"chips":2500000})");
    app.h.server().checkMobileInstallReward(LoginApp::kUserId);
    // Asked again before the first answer has been handled, so the pop-up is not yet up when the
    // second check starts. Still only one may result.
    app.h.server().checkMobileInstallReward(LoginApp::kUserId);
    ASSERT_TRUE(app.h.settle());
    auto shown = app.onStage<MobileInstallReward>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(LoginApp::text(*shown[0], "chipVal"), "$2.5 MILLION CHIPS");
    app.h.click("okBtn");
    EXPECT_EQ(app.doc->getMobileInstallReward(), nullptr);
    EXPECT_TRUE(app.onStage<MobileInstallReward>().empty());
}

TEST(LoginFlow, LoggingOutOfFacebookReturnsToTheLoginPage)
{
    LoginApp app(true, { { "newUser", true } });
    ASSERT_TRUE(app.h.settle());
    // Makes sure a pop-up is really open before the logout; without it, the count of 0 at the end
    // would prove nothing.
    ASSERT_EQ(app.onStage<Welcome>().size(), 1u);
    // Nothing is settled after this call, so the return to the login page has to be complete when
    // it comes back.
    app.doc->facebook->logoutFacebook();
    EXPECT_FALSE(app.h.server().isLoggedIn());
    EXPECT_NE(app.doc->getLoginPage(), nullptr);
    EXPECT_EQ(app.doc->getHomeScreen(), nullptr);
    EXPECT_EQ(app.doc->getUserArea(), nullptr);
    // The ended session's pop-ups go with it: none stays under the login page.
    EXPECT_EQ(app.onStage<Welcome>().size(), 0u);
}
