#include "core/server/FacebookUtils.h"

#include "core/server/Server.h"
#include "platform/device/Settings.h"
#include "platform/device/SharedObject.h"
#include "platform/log/Log.h"
#include "platform/social/Facebook.h"
#include "platform/social/FacebookAccessToken.h"
#include "support/DeviceAlertRecorder.h"
#include "support/DeviceSandbox.h"
#include "support/GraphTestServer.h"
#include "support/ManagementHarness.h"
#include "support/NetLoopWait.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelorax;
using platform::Dialog;
using test::GraphTestServer;

namespace {

constexpr const char* kAppId = "123456789012";
constexpr const char* kClientToken = "0123456789abcdef0123456789abcdef";

struct OwnerLog : FacebookUtils::Owner {
    std::vector<std::string> calls;
    void loadLoginPage() override { calls.push_back("loadLoginPage"); }
    void removeLoginPage() override { calls.push_back("removeLoginPage"); }
    void hookUpLobby() override { calls.push_back("hookUpLobby"); }
    void removeWaitScreenForLogin() override { calls.push_back("removeWaitScreenForLogin"); }
};

using Calls = std::vector<std::string>;

// The wrapper over the platform's Facebook stand-in, against a local Graph host and a
// local management API, with a private folder for the saved sign-in.
struct FacebookUtilsTest : ::testing::Test {
    test::DeviceSandbox sandbox;
    test::DeviceAlertRecorder alerts;
    test::ManagementHarness h;
    GraphTestServer graph { std::string(kAppId) + "|" + kClientToken };
    OwnerLog owner;
    std::unique_ptr<FacebookUtils> facebook;
    std::vector<std::string> logLines;
    int sink = platform::Log::addSink([this](platform::LogLevel, const std::string& line) { logLines.push_back(line); });

    ~FacebookUtilsTest() override { platform::Log::removeSink(sink); }

    FacebookUtilsTest()
    {
        platform::Settings::instance().setOverride("graphHost", graph.base());
        platform::Settings::instance().setOverride("facebookClientToken", kClientToken);
    }

    // A sign-in kept from an earlier run, expiring this many milliseconds from now.
    void saveSignIn(std::int64_t expiresIn, std::vector<std::string> permissions = { "public_profile", "email" })
    {
        platform::FacebookAccessToken token;
        token.token = GraphTestServer::kUserToken;
        token.userId = "1000777";
        token.expires = h.loop.wallMillis() + expiresIn;
        token.permissions = std::move(permissions);
        auto saved = platform::SharedObject::getLocal("facebook");
        saved->data["accessToken"] = token.toJson();
        saved->flush();
    }

    void start()
    {
        facebook = std::make_unique<FacebookUtils>(kAppId, owner);
        facebook->initFacebok();
        ASSERT_TRUE(test::runUntil(h.loop, [&] { return facebook->extension().isInitialized(); }));
        owner.calls.clear();
    }

    std::size_t graphRequests(const std::string& path)
    {
        std::size_t n = 0;
        for (auto& s : graph.seen())
            n += s.path == path;
        return n;
    }
    // Turns the loop until the wrapper has written this diagnostic once more than before,
    // then until the server link has its answers.
    bool waitFor(const std::string& diagnostic)
    {
        auto count = [&] {
            return std::count(logLines.begin(), logLines.end(), "FacebookUtils " + diagnostic);
        };
        auto before = count();
        return test::runUntil(h.loop, [&] { return count() > before; }, 300) && h.settle();
    }
};

}

TEST_F(FacebookUtilsTest, StartUpShowsTheLoginPageAndGoesOnWithAValidSavedSignIn)
{
    struct Case {
        const char* name;
        std::int64_t expiresIn; // 0: nothing saved
        Calls calls;
        std::string userId;
    };
    const std::vector<Case> cases {
        { "nothing saved", 0, { "loadLoginPage" }, "" },
        { "expired", -1000, { "loadLoginPage" }, "" },
        { "valid", 3'600'000, { "loadLoginPage", "removeLoginPage", "hookUpLobby" }, "1000777" },
    };
    for (const auto& c : cases) {
        platform::SharedObject::getLocal("facebook")->clear();
        if (c.expiresIn)
            saveSignIn(c.expiresIn);
        owner.calls.clear();
        facebook = std::make_unique<FacebookUtils>(kAppId, owner);
        facebook->initFacebok();
        EXPECT_TRUE(owner.calls.empty()) << c.name; // the extension reports from the loop
        ASSERT_TRUE(test::runUntil(h.loop, [&] { return !owner.calls.empty(); })) << c.name;
        EXPECT_EQ(owner.calls, c.calls) << c.name;
        EXPECT_EQ(facebook->getFacebookUserID(), c.userId) << c.name;
    }
    EXPECT_EQ(facebook->getFacebookToken(), GraphTestServer::kUserToken);
}

TEST_F(FacebookUtilsTest, LoginWithAValidTokenOpensNoDialog)
{
    saveSignIn(3'600'000);
    start();
    facebook->loginFacebook();
    EXPECT_EQ(owner.calls, (Calls { "removeLoginPage", "hookUpLobby" }));
    EXPECT_EQ(Dialog::openDialogs().size(), 0u);
    EXPECT_TRUE(graph.seen().empty());
}

TEST_F(FacebookUtilsTest, LoginOutcomes)
{
    start();
    struct Case {
        const char* name;
        std::function<void()> answer;
        Calls calls;
        std::vector<std::string> alerts;
    };
    const std::vector<Case> cases {
        { "cancelled", [] { test::DeviceAlertRecorder::dialog(Dialog::Kind::FacebookLogin)->press("Cancel"); },
            { "removeWaitScreenForLogin" },
            { "Facebook Login Cancelled / Your facebook login was cancelled [OK]" } },
        { "refused", [&] { graph.setLogin(GraphTestServer::Outcome::Fail, 0); }, { "removeWaitScreenForLogin" },
            { "Facebook Login Failed / The login was refused [OK]" } },
        { "approved", [&] {
             graph.setUser("1000999", { "public_profile", "email" });
             graph.setLogin(GraphTestServer::Outcome::Approve, 0);
         },
            { "removeLoginPage", "hookUpLobby" }, {} },
    };
    for (const auto& c : cases) {
        owner.calls.clear();
        graph.setLogin(GraphTestServer::Outcome::Approve, 1'000'000);
        facebook->loginFacebook();
        ASSERT_TRUE(test::runUntil(h.loop, [] { return test::DeviceAlertRecorder::dialog(Dialog::Kind::FacebookLogin) != nullptr; }))
            << c.name;
        c.answer();
        ASSERT_TRUE(test::runUntil(h.loop, [&] { return !owner.calls.empty(); })) << c.name;
        EXPECT_EQ(owner.calls, c.calls) << c.name;
        EXPECT_EQ(alerts.open(), c.alerts) << c.name;
        platform::Dialog::closeAll();
    }
    EXPECT_EQ(facebook->getFacebookUserID(), "1000999");
}

TEST_F(FacebookUtilsTest, LogoutAndA401ReplyBringBackTheLoginPage)
{
    saveSignIn(3'600'000);
    start();
    h.login("p1");
    h.admin.reply("/management/settings/isSaleOn", R"({"code":401,"error":"expired"})");
    h.server().updateIsSaleOn();
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(owner.calls, (Calls { "loadLoginPage", "removeWaitScreenForLogin" }));
    EXPECT_FALSE(h.server().isLoggedIn());
    EXPECT_FALSE(facebook->extension().currentAccessToken());
    EXPECT_TRUE(h.fired.empty());
    // Logging out keeps the user id until the next sign-in.
    EXPECT_EQ(facebook->getFacebookUserID(), "1000777");

    // A wrapper that is gone no longer answers for the link.
    facebook.reset();
    EXPECT_EQ(h.server().getFacebook(), nullptr);
}

TEST_F(FacebookUtilsTest, TheFriendsPermissionFetchesTheFriendsOncePerRun)
{
    saveSignIn(3'600'000);
    start();
    h.login("p1");
    const std::string permissions = FacebookUtils::kGraphPermissions;
    const std::string friends = FacebookUtils::kGraphFriends;
    graph.setReply(friends, R"({"data":[{"id":"fb1","installed":true},{"id":"fb2"}],"paging":{"next":"x"}})");

    // Declined, or unreadable: no friends asked for.
    struct Reply {
        const char* body;
        const char* diagnostic;
    };
    for (auto r : { Reply { R"({"data":[{"permission":"user_friends","status":"declined"}]})", "permissions reply" },
             Reply { "not json", "permissions reply unreadable" }, Reply { "{}", "permissions reply unreadable" } }) {
        graph.setReply(permissions, r.body);
        facebook->checkFriendsPermission();
        ASSERT_TRUE(waitFor(r.diagnostic)) << r.body;
        EXPECT_FALSE(facebook->getFriendPermissionFlag()) << r.body;
    }
    EXPECT_EQ(graphRequests(friends), 0u);

    // Granted: the friends go to the server, once.
    graph.setReply(permissions, R"({"data":[{"permission":"public_profile","status":"granted"},{"permission":"user_friends","status":"granted"}]})");
    facebook->checkFriendsPermission();
    ASSERT_TRUE(waitFor("friends reply"));
    EXPECT_TRUE(facebook->getFriendPermissionFlag());
    auto sent = h.admin.requests();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].target, "/management/profile/p1/friends");
    EXPECT_EQ(sent[0].body, R"({"friends":["fb1","fb2"]})");
    auto g = graph.seen();
    EXPECT_EQ(g.back().params.at("fields"), "installed,first_name");

    // Known as granted: neither check nor alert asks again; a direct call does.
    facebook->checkFriendsPermission();
    facebook->askForFriendPermission();
    EXPECT_EQ(alerts.count(), 0u);
    facebook->getFriendsFacebook();
    ASSERT_TRUE(waitFor("friends reply"));
    EXPECT_EQ(graphRequests(friends), 2u);
    EXPECT_EQ(graphRequests(permissions), 4u);
}

TEST_F(FacebookUtilsTest, AskingForTheFriendsPermission)
{
    start();
    facebook->askForFriendPermission();
    EXPECT_EQ(alerts.open(),
        (std::vector<std::string> { "Friends Permission / We need friends permission to display list of friends that are "
                                    "using this app. [OK, Cancel]" }));
    EXPECT_TRUE(alerts.press("Friends Permission", "Cancel"));
    EXPECT_EQ(Dialog::openDialogs().size(), 0u);

    // OK signs in asking for the permission; a grant fetches the friends.
    graph.setReply(FacebookUtils::kGraphFriends, R"({"data":[]})");
    graph.setUser("1000123", { "public_profile", "user_friends" });
    graph.setLogin(GraphTestServer::Outcome::Approve, 0);
    facebook->askForFriendPermission();
    EXPECT_TRUE(alerts.press("Friends Permission", "OK"));
    ASSERT_TRUE(waitFor("friends reply"));
    EXPECT_TRUE(facebook->getFriendPermissionFlag());
    bool askedForFriends = false;
    for (auto& s : graph.seen())
        if (s.path == "/device/login" && s.params.count("scope"))
            askedForFriends = s.params.at("scope") == "user_friends";
    EXPECT_TRUE(askedForFriends);
}

TEST_F(FacebookUtilsTest, ShareAndRequestDialogs)
{
    start();
    std::vector<bool> shared;
    facebook->postFeedFacebook("caption", "message", "picture", [&](bool ok) { shared.push_back(ok); });
    test::DeviceAlertRecorder::dialog(Dialog::Kind::FacebookShare)->press("Share");
    facebook->postFeedFacebook("caption", "message", "picture", [&](bool ok) { shared.push_back(ok); });
    test::DeviceAlertRecorder::dialog(Dialog::Kind::FacebookShare)->press("Cancel");
    // Without a callback it ends silently.
    facebook->postFeedFacebook("caption", "message", "picture");
    test::DeviceAlertRecorder::dialog(Dialog::Kind::FacebookShare)->press("Share");
    EXPECT_EQ(shared, (std::vector<bool> { true, false }));

    facebook->sendRequest("Play with me", "Come and play");
    auto dialog = test::DeviceAlertRecorder::dialog(Dialog::Kind::FacebookRequest);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title(), "Play with me");
    dialog->press("Cancel");
    EXPECT_EQ(alerts.count(), 0u);
    facebook->sendRequest("Play with me", "Come and play");
    test::DeviceAlertRecorder::dialog(Dialog::Kind::FacebookRequest)->press("Send");
    EXPECT_EQ(alerts.open(), (std::vector<std::string> { "Success / Friends invited! [OK]" }));
}
