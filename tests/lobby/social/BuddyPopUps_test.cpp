/*
 * Follows the buddy pop-ups from a notification or a sent request to their close, checking the
 * names they show and the requests they cause. The fixture scripts the reply to the notification
 * poll, and the handler turns the notification's type into a pop-up. Answering or closing a pop-up
 * that came this way posts an acknowledgement, after which the next notification is fetched. The
 * other player's name comes from a profile that may arrive after the pop-up is already on the
 * stage.
 */
#include "support/LoginApp.h"
#include "support/NetLoopWait.h"

#include "core/Game.h"
#include "core/NotificationHandler.h"
#include "core/events/GameEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/Server.h"
#include "lobby/social/BuddiesAccepted.h"
#include "lobby/social/BuddiesDecline.h"
#include "lobby/social/BuddiesRequest.h"
#include "lobby/social/BuddiesSent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelorax;
using nlohmann::json;

namespace {

// The path alone, as replies are scripted by path. The list of sent requests includes the method,
// so the tests put "GET " in front.
const std::string kPollPath = "/management/profile/p1/getMobileNotification";
const std::string kBuddyProfile = "/management/profile/p9";
// The acknowledgement without an action. count() compares whole strings, so the same request with
// "&action=yes" appended is not counted under it.
const std::string kAck = "POST /management/profile/p1/handleNotification?notificationId=n1";

// A logged-in player, Sam, whose next notification comes from (or names) Maya, p9.
struct BuddyApp : LoginApp {
    // Maya's profile is scripted but not put into the store, so her name stays unknown until
    // something asks for p9.
    BuddyApp()
        : LoginApp(false)
    {
        h.login({ { "playerName", "Sam" }, { "statusLevel", 3 } });
        h.admin.script(kBuddyProfile, R"({"playerId":"p9","playerName":"Maya"})");
    }
    void notify(int type)
    {
        // The first poll gets the notification and the next one an empty object, so the fetch
        // after an acknowledgement brings no second pop-up.
        h.admin.script(kPollPath, { { json { { "id", "n1" }, { "type", type }, { "message", { { "buddyId", "p9" } } } }.dump() }, { "{}" } });
        h.game().getNotificationHandler().updateNotifications();
    }
    std::size_t count(const std::string& request) const { return static_cast<std::size_t>(std::count(h.sent.begin(), h.sent.end(), request)); }
    // Sends the click straight to the button, so its coordinates play no part. A missing button
    // fails the test but returns from this helper alone; the caller runs on.
    static void click(platform::DisplayObjectContainer& popUp, const std::string& button)
    {
        auto b = popUp.getChildByName(button);
        ASSERT_TRUE(b) << button;
        b->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK, 0, 0));
    }
    PlayerObject& maya() { return *h.game().getPlayerStore().getPlayerById("p9"); }
};

}

TEST(BuddyPopUps, ARequestNamesTheAskerOnceKnownAndEachAnswerSendsOneRequestAndCloses)
{
    for (std::string action : { "yes", "no", "block" }) {
        BuddyApp app;
        app.notify(0);
        // Runs the loop just until the pop-up appears. Using settle() here would let the profile
        // arrive too, and the empty name could not be seen.
        ASSERT_TRUE(test::runUntil(app.h.loop, [&] { return !app.onStage<BuddiesRequest>().empty(); }));
        auto popUps = app.onStage<BuddiesRequest>();
        ASSERT_EQ(popUps.size(), 1u) << action;
        auto popUp = popUps[0];
        // The profile has not come yet: the name is empty, then filled in.
        EXPECT_EQ(LoginApp::text(*popUp, "requestFrom"), "Buddy Request From: ") << action;
        ASSERT_TRUE(app.h.settle());
        EXPECT_EQ(LoginApp::text(*popUp, "requestFrom"), "Buddy Request From: Maya") << action;
        // The handler sends nothing for it: the player's answer is its acknowledgement.
        EXPECT_EQ(app.count(kAck), 0u);

        // From here on the list holds what the answer causes, without the requests that led to the
        // pop-up.
        app.h.sent.clear();
        BuddyApp::click(*popUp, action == "yes" ? "acceptBtn" : action == "no" ? "rejectBtn" : "blockBtn");
        // Checked before the loop runs again: the pop-up closes with the click and does not wait
        // for the server's reply.
        EXPECT_TRUE(app.onStage<BuddiesRequest>().empty()) << action;
        ASSERT_TRUE(app.h.settle());
        EXPECT_EQ(app.count(kAck + "&action=" + action), 1u) << action;
        // Answered: the buddy lists are refreshed and the next notification fetched.
        EXPECT_EQ(app.count("GET /management/profile/p1/buddies"), 1u) << action;
        EXPECT_EQ(app.count("GET " + kPollPath), 1u) << action;
        // A closed pop-up no longer follows the asker's profile.
        app.maya().onReceivePlayer({ { "playerId", "p9" }, { "playerName", "Mia" } });
        EXPECT_EQ(LoginApp::text(*popUp, "requestFrom"), "Buddy Request From: Maya") << action;
    }
}

TEST(BuddyPopUps, AnAnswerToOwnRequestShowsBothPlayersAndItsCloseAcknowledgesAgain)
{
    // Type 11 is shown as an acceptance and 12 as a refusal. Both pop-ups share a base class,
    // through which the names and the close button are checked alike.
    for (int type : { 11, 12 }) {
        BuddyApp app;
        app.notify(type);
        ASSERT_TRUE(app.h.settle());
        std::shared_ptr<BuddyPairPopUp> popUp;
        if (type == 11) {
            ASSERT_EQ(app.onStage<BuddiesAccepted>().size(), 1u);
            popUp = app.onStage<BuddiesAccepted>()[0];
        } else {
            ASSERT_EQ(app.onStage<BuddiesDecline>().size(), 1u);
            popUp = app.onStage<BuddiesDecline>()[0];
        }
        EXPECT_EQ(LoginApp::text(*popUp, "playerName1"), "Sam") << type;
        EXPECT_EQ(LoginApp::text(*popUp, "playerName2"), "Maya") << type;
        // Unlike a buddy request, these notifications are acknowledged before the player has
        // clicked anything.
        EXPECT_EQ(app.count(kAck), 1u) << type;
        EXPECT_EQ(app.count("GET /management/profile/p1/buddies"), 1u) << type;

        // The close acknowledges again; with nothing else under way, that fetches as any
        // successful acknowledgement does.
        app.h.sent.clear();
        BuddyApp::click(*popUp, "closeBtn");
        ASSERT_TRUE(app.h.settle());
        // The whole list is compared, so an extra request or a different order fails too: first
        // the acknowledgement, then the fetch.
        EXPECT_EQ(app.h.sent, (std::vector<std::string> { kAck, "GET /management/profile/p1/getMobileNotification" })) << type;
        EXPECT_EQ(popUp->parent(), nullptr) << type;
    }
}

TEST(BuddyPopUps, ASentRequestIsConfirmedWithBothNamesAndItsCloseSendsNothing)
{
    BuddyApp app;
    app.h.admin.script("/management/profile/p9/buddyRequest", "{}");
    // No notification is involved: the pop-up confirms the player's own request once its reply has
    // come.
    app.h.server().sendBuddyRequest("p9");
    ASSERT_TRUE(app.h.settle());
    auto popUps = app.onStage<BuddiesSent>();
    ASSERT_EQ(popUps.size(), 1u);
    EXPECT_EQ(LoginApp::text(*popUps[0], "playerName1"), "Sam");
    EXPECT_EQ(LoginApp::text(*popUps[0], "playerName2"), "Maya");
    app.h.sent.clear();
    BuddyApp::click(*popUps[0], "closeBtn");
    ASSERT_TRUE(app.h.settle());
    // An empty list rules out requests of any kind, not just an acknowledgement.
    EXPECT_TRUE(app.h.sent.empty());
    EXPECT_TRUE(app.onStage<BuddiesSent>().empty());
}
