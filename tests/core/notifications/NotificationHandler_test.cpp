#include "support/LoginApp.h"

#include "core/Game.h"
#include "core/NotificationHandler.h"
#include "core/events/GameEvent.h"
#include "core/events/HouseEvent.h"
#include "core/events/NotificationHandleEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/Server.h"
#include "platform/display/Sprite.h"
#include "platform/net/HttpLimits.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelorax;
using nlohmann::json;

namespace {

const std::string kPoll = "GET /management/profile/p1/getMobileNotification";
const std::string kPollPath = "/management/profile/p1/getMobileNotification";
const std::string kAckPath = "/management/profile/p1/handleNotification";

// A logged-in registry with the document on the stage; the four pop-ups are stand-ins
// that record what they were made with.
struct Notifications : LoginApp {
    std::vector<std::string> popUps;

    Notifications()
        : LoginApp(false)
    {
        auto& makers = handler().popUps();
        auto maker = [this](std::string name) {
            return [this, name](const json& n) {
                popUps.push_back(name + " " + n.value("id", ""));
                return std::make_shared<platform::Sprite>();
            };
        };
        makers.buddiesRequest = maker("BuddiesRequest");
        makers.achievementMsgs = maker("AchievementMsgs");
        makers.buddiesAccepted = maker("BuddiesAccepted");
        makers.buddiesDecline = maker("BuddiesDecline");
        h.login({ { "statusLevel", 3 } });
    }
    NotificationHandler& handler() { return h.game().getNotificationHandler(); }
    std::size_t polls() const { return static_cast<std::size_t>(std::count(h.sent.begin(), h.sent.end(), kPoll)); }
    void purchaseAnswer()
    {
        h.server().dispatchEvent(GameEvent(GameEvent::RECEIVE_PLAYERPURCHASE, { { "data", json::object() }, { "itemId", 1 } }));
    }
};

std::string ack(const std::string& id) { return "POST /management/profile/p1/handleNotification?notificationId=" + id; }

}

TEST(NotificationHandler, PollsTenSecondsAfterLoginThenEveryFiveMinutes)
{
    Notifications app;
    app.h.advance(NotificationHandler::kFirstPollMillis - 1);
    EXPECT_EQ(app.polls(), 0u);
    app.h.advance(1);
    EXPECT_EQ(app.polls(), 1u);
    ASSERT_TRUE(app.h.settle());
    EXPECT_FALSE(app.handler().isWaitingOnNotification());
    app.h.advance(NotificationHandler::kPollPeriodMillis - 1);
    EXPECT_EQ(app.polls(), 1u);
    app.h.advance(1);
    EXPECT_EQ(app.polls(), 2u);
    ASSERT_TRUE(app.h.settle());
}

TEST(NotificationHandler, ATriggerPollsAtOnceAndMovesTheNextTick)
{
    Notifications app;
    app.h.advance(4000);
    app.purchaseAnswer();
    EXPECT_EQ(app.polls(), 1u);
    ASSERT_TRUE(app.h.settle());
    app.h.advance(6000); // ten seconds after login: no tick any more
    EXPECT_EQ(app.polls(), 1u);
    app.h.advance(NotificationHandler::kPollPeriodMillis - 6000 - 1);
    EXPECT_EQ(app.polls(), 1u);
    app.h.advance(1);
    EXPECT_EQ(app.polls(), 2u);
    ASSERT_TRUE(app.h.settle());

    // A won pot of the local player polls; a hand it did not win, or played unseated, not.
    auto& local = *app.h.game().getPlayerStore().getLocalPlayer();
    const json winners = json::parse(R"({"pots":[{"value":"100","winners":[5]},{"value":"40","winners":[3,7]}]})");
    app.h.sent.clear();
    app.h.server().dispatchEvent(HouseEvent(HouseEvent::GAMEROUND_WINNERS, winners));
    local.setSeatNumber(4);
    app.h.server().dispatchEvent(HouseEvent(HouseEvent::GAMEROUND_WINNERS, winners));
    EXPECT_EQ(app.polls(), 0u);
    local.setSeatNumber(3);
    app.h.server().dispatchEvent(HouseEvent(HouseEvent::GAMEROUND_WINNERS, winners));
    EXPECT_EQ(app.polls(), 1u);
    ASSERT_TRUE(app.h.settle());
}

TEST(NotificationHandler, QueuedNotificationsAreFetchedOneAfterAnother)
{
    Notifications app;
    app.h.admin.script(kPollPath, { { R"({"id":"n1","type":5})" }, { R"({"id":"n2","type":5})" }, { "{}" } });
    app.handler().updateNotifications();
    ASSERT_TRUE(app.h.settle());
    EXPECT_EQ(app.h.sent, (std::vector<std::string> { kPoll, ack("n1"), kPoll, ack("n2"), kPoll }));
    EXPECT_TRUE(app.popUps.empty());
    EXPECT_TRUE(app.alerts.open().empty());
    EXPECT_FALSE(app.handler().isWaitingOnNotification());
}

TEST(NotificationHandler, EachTypeIsActedOnAndAcknowledgedAsItsKindWants)
{
    const std::string buddies = "GET /management/profile/p1/buddies";
    const std::string online = "GET /management/profile/p1/onlineBuddies";
    struct Case {
        int type;
        std::vector<std::string> after; // the requests after the first poll
        std::vector<std::string> popUps;
        bool waiting;                   // the gate closed afterwards
    };
    const std::vector<Case> cases {
        { 0, {}, { "BuddiesRequest n1" }, true },
        { 3, {}, { "AchievementMsgs n1" }, true },
        { 4, { ack("n1"), kPoll }, {}, false },
        { 5, { ack("n1"), kPoll }, {}, false },
        { 6, { ack("n1") + "&accept=false", kPoll }, {}, false },
        { 8, { ack("n1"), kPoll }, {}, false },
        { 11, { buddies, online, ack("n1"), kPoll }, { "BuddiesAccepted n1" }, false },
        { 12, { buddies, online, ack("n1"), kPoll }, { "BuddiesDecline n1" }, false },
        { 13, { buddies, online, ack("n1"), kPoll }, {}, false },
        { 42, { ack("n1"), kPoll }, {}, false },
        // Kinds this client does not act on: nothing is sent and the gate opens.
        { 1, {}, {}, false },
        { 7, {}, {}, false },
        { 17, {}, {}, false },
    };
    for (const auto& c : cases) {
        Notifications app;
        app.h.admin.script(kPollPath, { { json { { "id", "n1" }, { "type", c.type }, { "message", { { "buddyId", "p9" } } } }.dump() }, { "{}" } });
        app.handler().updateNotifications();
        ASSERT_TRUE(app.h.settle()) << c.type;
        ASSERT_FALSE(app.h.sent.empty());
        EXPECT_EQ(std::vector<std::string>(app.h.sent.begin() + 1, app.h.sent.end()), c.after) << c.type;
        EXPECT_EQ(app.popUps, c.popUps) << c.type;
        EXPECT_EQ(app.handler().isWaitingOnNotification(), c.waiting) << c.type;
        if (c.type == 4) {
            EXPECT_EQ(app.alerts.open(), (std::vector<std::string> { "Level Up / Congratulations! You have just reached a new "
                                                                      "Level!\nYou are now at level 3. Multi Billionaire! [OK]" }));
        } else {
            EXPECT_TRUE(app.alerts.open().empty()) << c.type;
        }
        // An ignored kind leaves the gate open: the next trigger polls again.
        if (!c.waiting) {
            app.h.sent.clear();
            app.purchaseAnswer();
            EXPECT_EQ(app.polls(), 1u) << c.type;
            ASSERT_TRUE(app.h.settle());
        }
    }
}

TEST(NotificationHandler, ARepeatedAcknowledgementFetchesOnlyWhenNothingElseIsUnderWay)
{
    // An accepted buddy request is acknowledged at once; the next notification, a buddy
    // request, waits for the player. Closing the first pop-up acknowledges it a second
    // time: whatever the server answers, the waiting request is not fetched (and shown)
    // again, and the gate stays closed for it.
    for (int status : { 200, 404 }) {
        Notifications app;
        app.h.admin.script(kPollPath, { { R"({"id":"n1","type":11,"message":{"buddyId":"p9"}})" },
                                          { R"({"id":"n2","type":0,"message":{"buddyId":"p8"}})" } });
        app.handler().updateNotifications();
        ASSERT_TRUE(app.h.settle());
        EXPECT_EQ(app.popUps, (std::vector<std::string> { "BuddiesAccepted n1", "BuddiesRequest n2" }));
        app.h.sent.clear();
        app.h.admin.script(kAckPath, status == 200 ? "{}" : R"({"code":404,"error":"no such notification"})", status);
        app.h.server().handleNotification("n1");
        ASSERT_TRUE(app.h.settle());
        EXPECT_EQ(app.h.sent, (std::vector<std::string> { ack("n1") })) << status;
        EXPECT_EQ(app.popUps.size(), 2u) << status;
        EXPECT_TRUE(app.handler().isWaitingOnNotification()) << status;
        // The waiting request's own answer still fetches the next.
        app.h.admin.script(kAckPath, "{}");
        app.h.admin.script(kPollPath, "{}");
        app.h.server().handleBuddyNotification("n2", "yes");
        ASSERT_TRUE(app.h.settle());
        EXPECT_EQ(app.polls(), 1u) << status;
        EXPECT_FALSE(app.handler().isWaitingOnNotification()) << status;
    }

    // Once the queue is empty, the second acknowledgement fetches as any successful one
    // does: a notification that came meanwhile is shown.
    Notifications app;
    app.h.admin.script(kPollPath, { { R"({"id":"n1","type":12,"message":{"buddyId":"p9"}})" }, { "{}" },
                                      { R"({"id":"n3","type":3,"message":{"achievementId":4}})" } });
    app.handler().updateNotifications();
    ASSERT_TRUE(app.h.settle());
    EXPECT_FALSE(app.handler().isWaitingOnNotification());
    app.h.sent.clear();
    app.h.server().handleNotification("n1");
    ASSERT_TRUE(app.h.settle());
    EXPECT_EQ(app.h.sent, (std::vector<std::string> { ack("n1"), kPoll }));
    EXPECT_EQ(app.popUps, (std::vector<std::string> { "BuddiesDecline n1", "AchievementMsgs n3" }));
}

TEST(NotificationHandler, APopUpWhoseAnswerFailsLetsTheQueueMoveOn)
{
    // However the answer fails, nothing is shown, the gate opens and the next trigger
    // polls again: the notification comes back, and the queue goes on behind it.
    struct Case {
        const char* name;
        std::string body;
        int status;
    };
    const std::vector<Case> cases {
        { "a failure reply", R"({"code":500,"error":"down"})", 500 },
        { "a text error", "Internal Server Error", 500 },
        { "a 401 with a text body", "Unauthorized", 401 },
        { "a reply that is not JSON", "<html>", 200 },
        { "an empty reply", "", 200 },
    };
    for (int type : { 0, 3 }) {
        for (const auto& c : cases) {
            Notifications app;
            app.h.admin.script(kPollPath, json { { "id", "n1" }, { "type", type } }.dump());
            app.handler().updateNotifications();
            ASSERT_TRUE(app.h.settle()) << c.name;
            ASSERT_EQ(app.popUps.size(), 1u) << c.name;
            // While the pop-up waits for the player, no trigger polls.
            app.h.sent.clear();
            app.purchaseAnswer();
            app.h.advance(NotificationHandler::kPollPeriodMillis);
            EXPECT_EQ(app.polls(), 0u) << c.name;

            app.h.admin.script(kAckPath, c.body, c.status);
            if (type == 0)
                app.h.server().handleBuddyNotification("n1", "yes");
            else
                app.h.server().handleNotification("n1");
            ASSERT_TRUE(app.h.settle()) << c.name;
            EXPECT_EQ(app.polls(), 0u) << c.name;
            EXPECT_FALSE(app.handler().isWaitingOnNotification()) << c.name;
            EXPECT_TRUE(app.alerts.open().empty()) << c.name;
            EXPECT_TRUE(app.h.server().isLoggedIn()) << c.name;

            app.h.admin.script(kPollPath, json { { "id", "n1" }, { "type", type } }.dump());
            app.purchaseAnswer();
            EXPECT_EQ(app.polls(), 1u) << c.name;
            ASSERT_TRUE(app.h.settle()) << c.name;
            EXPECT_EQ(app.popUps.size(), 2u) << c.name;
        }
    }
}

TEST(NotificationHandler, AFollowUpPollLeavesTheGateOpenButNeverRunsTwoPollsAtOnce)
{
    Notifications app;
    app.h.admin.script(kPollPath, R"({"id":"n1","type":0})");
    app.handler().updateNotifications();
    ASSERT_TRUE(app.h.settle());
    app.h.advance(60000);
    app.h.sent.clear();
    app.h.admin.hold(kPollPath);
    // The pop-up's answer fetches the next at once. A purchase answer and a won pot that
    // come meanwhile find the gate open: they are not dropped, but wait for that poll.
    app.h.server().dispatchEvent(NotificationHandleEvent(GameEvent::NOTIFICATION_HANDLE, "n1", json::object()));
    app.purchaseAnswer();
    app.h.server().dispatchEvent(NotificationHandleEvent(GameEvent::NOTIFICATION_HANDLE, "n1", json::object()));
    app.handler().updateNotifications();
    EXPECT_EQ(app.polls(), 1u);
    EXPECT_TRUE(app.handler().isWaitingOnNotification());

    // The follow-up finds nothing: the trigger that waited polls now, once, and that poll
    // restarts the timer.
    app.h.admin.script(kPollPath, "{}");
    app.h.admin.release();
    ASSERT_TRUE(app.h.settle());
    EXPECT_EQ(app.polls(), 2u);
    EXPECT_FALSE(app.handler().isWaitingOnNotification());
    app.h.advance(NotificationHandler::kPollPeriodMillis - 1);
    EXPECT_EQ(app.polls(), 2u);
    app.h.advance(1);
    EXPECT_EQ(app.polls(), 3u);
    ASSERT_TRUE(app.h.settle());
}

TEST(NotificationHandler, APollTheServerNeverAnswersEndsWithTheClientsTimeLimit)
{
    Notifications app;
    app.h.admin.hold(kPollPath);
    app.handler().updateNotifications();
    EXPECT_EQ(app.polls(), 1u);
    // A trigger while the gated poll waits is dropped.
    app.purchaseAnswer();
    app.h.advance(platform::HttpLimits::kTimeMillis - 1);
    EXPECT_TRUE(app.handler().isWaitingOnNotification());
    app.h.advance(1);
    EXPECT_FALSE(app.handler().isWaitingOnNotification());
    app.purchaseAnswer();
    EXPECT_EQ(app.polls(), 2u);
    app.h.admin.script(kPollPath, "{}");
    app.h.admin.release();
    ASSERT_TRUE(app.h.settle());
}

TEST(NotificationHandler, ANewLoginReplacesTheTimer)
{
    Notifications app;
    app.h.advance(5000);
    app.h.login({ { "statusLevel", 3 } });
    app.h.advance(5000); // ten seconds after the first login
    EXPECT_EQ(app.polls(), 0u);
    app.h.advance(5000);
    EXPECT_EQ(app.polls(), 1u);
    ASSERT_TRUE(app.h.settle());
    app.h.advance(NotificationHandler::kPollPeriodMillis);
    EXPECT_EQ(app.polls(), 2u);
    ASSERT_TRUE(app.h.settle());
}
