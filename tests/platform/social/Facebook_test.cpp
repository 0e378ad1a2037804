/*
 * Takes the Facebook client through login, Graph calls and player dialogs against a Graph server
 * inside the test. The fixture points the client at that server through settings overrides, and
 * the server records the requests it receives, so a test can check both what the caller was told
 * and what was sent. Network answers arrive only while the loop turns: a test starts a call, turns
 * the loop until the callback has filled an optional, then looks at the result. Dialogs are
 * answered by pressing their buttons from the test.
 */
#include "platform/device/Settings.h"
#include "platform/device/SharedObject.h"
#include "platform/log/Log.h"
#include "platform/social/Facebook.h"
#include "platform/social/FacebookEvent.h"
#include "support/DeviceAlertRecorder.h"
#include "support/DeviceSandbox.h"
#include "support/GraphTestServer.h"
#include "support/NetLoopWait.h"

#include <gtest/gtest.h>

using platform::Dialog;
using platform::Facebook;
using platform::FacebookResult;
using platform::Settings;
using test::GraphTestServer;

namespace {

constexpr const char* kAppId = "123456789012";
constexpr const char* kClientToken = "0123456789abcdef0123456789abcdef";

// A Facebook stand-in against a local Graph host, on the system clock: the Graph fixture
// is a real peer, and the loop turns until it has answered.
struct FacebookTest : ::testing::Test {
    test::DeviceSandbox sandbox;
    test::DeviceAlertRecorder dialogs;
    platform::SystemClock clock;
    platform::Loop loop { clock };
    // Built from the same two constants the client is given, so a login with any other client
    // token does not match and is refused.
    GraphTestServer graph { std::string(kAppId) + "|" + kClientToken };
    std::vector<std::string> logLines;
    int sink = platform::Log::addSink([this](platform::LogLevel, const std::string& line) { logLines.push_back(line); });
    // Held by pointer so that it is created in the constructor body, once the overrides are in
    // place. As the last member it is also destroyed first, while the server and the loop still
    // exist.
    std::unique_ptr<Facebook> facebook;

    FacebookTest()
    {
        Settings::instance().setOverride("graphHost", graph.base());
        Settings::instance().setOverride("facebookClientToken", kClientToken);
        facebook = std::make_unique<Facebook>();
        facebook->init(kAppId);
    }
    // The sink writes to logLines through this. The destructor body runs before the members are
    // destroyed, so the sink is gone before the vector is.
    ~FacebookTest() override { platform::Log::removeSink(sink); }

    // Starts a login and turns the loop until it reports. The result stays empty if no report
    // comes within the limit, so callers check it before reading it. Pass whileWaiting to act on
    // the login dialog, which is up by the time it runs; leave it out when the login ends without
    // the player.
    std::optional<FacebookResult> logIn(const std::function<void()>& whileWaiting = {})
    {
        std::optional<FacebookResult> result;
        facebook->logIn({ "public_profile", "email" }, [&](const FacebookResult& r) { result = r; });
        if (whileWaiting) {
            EXPECT_TRUE(test::runUntil(loop, [] { return test::DeviceAlertRecorder::dialog(Dialog::Kind::FacebookLogin) != nullptr; }, 500));
            whileWaiting();
        }
        EXPECT_TRUE(test::runUntil(loop, [&] { return result.has_value(); }, 1000));
        return result;
    }
};

}

TEST_F(FacebookTest, DeviceLoginShowsTheCodeAndKeepsTheToken)
{
    bool initialised = false;
    // init already ran in the fixture's constructor, yet a listener added now still hears the
    // event, because it is sent on a turn of the loop and not from inside init.
    auto sub = facebook->addEventListener(platform::FacebookEvent::INITIALIZED, [&](platform::Event&) { initialised = true; });
    loop.runOnce();
    EXPECT_TRUE(initialised);
    EXPECT_FALSE(facebook->currentAccessToken());

    // The 2 is the number of polls answered as pending before the approval, so this login succeeds
    // only if the client keeps asking.
    graph.setLogin(GraphTestServer::Outcome::Approve, 2);
    // The last list holds what the player declined. It must end up in declinedPermissions and stay
    // out of permissions.
    graph.setUser("1000123", { "public_profile", "email" }, { "user_friends" });
    auto result = logIn([&] {
        auto dialog = test::DeviceAlertRecorder::dialog(Dialog::Kind::FacebookLogin);
        EXPECT_EQ(dialog->details(), (std::vector<Dialog::Detail> { { "Address", "https://www.facebook.com/device" }, { "Code", GraphTestServer::kUserCode } }));
        EXPECT_EQ(dialog->buttons(), (std::vector<std::string> { "Open", "Cancel" }));
    });
    ASSERT_TRUE(result && result->succeeded()) << (result ? result->message : "");
    EXPECT_EQ(Dialog::openDialogs().size(), 0u);

    auto token = facebook->currentAccessToken();
    ASSERT_TRUE(token);
    EXPECT_EQ(token->token, GraphTestServer::kUserToken);
    EXPECT_EQ(token->userId, "1000123");
    EXPECT_EQ(token->permissions, (std::vector<std::string> { "public_profile", "email" }));
    EXPECT_EQ(token->declinedPermissions, std::vector<std::string> { "user_friends" });
    EXPECT_TRUE(facebook->isTokenActive());

    auto seen = graph.seen();
    ASSERT_GE(seen.size(), 5u); // the code, two pending polls, the approval, /me
    EXPECT_EQ(seen[0].path, "/device/login");
    EXPECT_EQ(seen[0].params["scope"], "public_profile,email");
    EXPECT_EQ(seen[1].path, "/device/login_status");
    EXPECT_EQ(seen.back().path, "/me");
    EXPECT_EQ(seen.back().params["fields"], "id,permissions");

    // Neither the user's token nor the client token may reach the log. The sink has listened since
    // before init, so these lines cover the whole login.
    for (auto& line : logLines) {
        EXPECT_EQ(line.find(GraphTestServer::kUserToken), std::string::npos) << line;
        EXPECT_EQ(line.find(kClientToken), std::string::npos) << line;
    }

    // The next run finds the sign-in again; logging out forgets it for good.
    sandbox.restart();
    // A new object has nothing in memory, so a token found here can only have come from what the
    // first one saved.
    Facebook nextRun;
    nextRun.init(kAppId);
    ASSERT_TRUE(nextRun.currentAccessToken());
    EXPECT_EQ(nextRun.currentAccessToken()->userId, "1000123");
    nextRun.logOut();
    // A third object after another restart shows that logOut removed the saved copy too, not just
    // the token nextRun held.
    sandbox.restart();
    Facebook afterLogout;
    afterLogout.init(kAppId);
    EXPECT_FALSE(afterLogout.currentAccessToken());
}

TEST_F(FacebookTest, CancelAndErrorsEndTheLogin)
{
    auto cancelled = logIn([] { test::DeviceAlertRecorder::dialog(Dialog::Kind::FacebookLogin)->press("Cancel"); });
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->status, FacebookResult::Status::Cancelled);

    struct Case {
        GraphTestServer::Outcome outcome;
        const char* message;
    };
    // The same client goes through each failure in turn, so a login that failed must leave it able
    // to start another. Each one has one pending poll first, and its dialog must be closed by the
    // time the error is reported.
    for (auto c : { Case { GraphTestServer::Outcome::Fail, "The login was refused" },
             Case { GraphTestServer::Outcome::Expire, "The Facebook login code has expired. Please try again." } }) {
        graph.setLogin(c.outcome, 1);
        auto failed = logIn();
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->status, FacebookResult::Status::Error);
        EXPECT_EQ(failed->message, c.message);
        EXPECT_TRUE(Dialog::openDialogs().empty());
    }
    EXPECT_FALSE(facebook->currentAccessToken());

    // A wrong client token is refused by Graph at the first step.
    Settings::instance().setOverride("facebookClientToken", "ffffffffffffffffffffffffffffffff");
    // The override was changed after init, so the refusal also shows that the client token is read
    // at login and not kept from init.
    auto refused = logIn();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, "Invalid OAuth access token.");
}

TEST_F(FacebookTest, AConfiguredTokenLogsInWithoutTheDialog)
{
    Settings::instance().setOverride("facebookAccessToken", GraphTestServer::kUserToken);
    auto result = logIn();
    ASSERT_TRUE(result && result->succeeded()) << (result ? result->message : "");
    EXPECT_EQ(facebook->currentAccessToken()->userId, "1000123");
    // With a configured token no code is requested and nothing is polled. The one request left is
    // how the login learns the user id, as the setting holds only the token.
    EXPECT_EQ(graph.seen().size(), 1u);
    // It stays in the settings; it is not copied into the saved sign-in.
    EXPECT_FALSE(platform::SharedObject::getLocal("facebook")->data.contains("accessToken"));
}

TEST_F(FacebookTest, GraphCallsCannotBeSteeredByTheirInput)
{
    Settings::instance().setOverride("facebookAccessToken", GraphTestServer::kUserToken);
    ASSERT_TRUE(logIn());
    graph.setReply("/v2.12/me/friends", R"({"data":[{"id":"1"},{"id":"2"}]})");

    std::optional<Facebook::GraphResponse> reply;
    // Put into the address unescaped, this "after" value would end at its & and add a second
    // access_token, and its # would cut off the rest. The checks below want it to arrive whole,
    // beside the user's real token.
    facebook->graphGet("/v2.12/me/friends", { { "fields", "installed,first_name" }, { "after", "x&access_token=stolen#y" } },
        [&](const Facebook::GraphResponse& r) { reply = r; });
    ASSERT_TRUE(test::runUntil(loop, [&] { return reply.has_value(); }, 1000));
    EXPECT_TRUE(reply->ok) << reply->error;
    EXPECT_EQ(reply->body, R"({"data":[{"id":"1"},{"id":"2"}]})");
    auto last = graph.seen().back();
    EXPECT_EQ(last.params["after"], "x&access_token=stolen#y");
    EXPECT_EQ(last.params["access_token"], GraphTestServer::kUserToken);
    EXPECT_EQ(last.params["fields"], "installed,first_name");

    auto before = graph.seen().size();
    // Each path would change where the request goes or what it says: dot segments, a query, a
    // fragment, a missing or doubled slash, an escaped slash, or a line break that begins a new
    // header.
    for (auto path : { "/../admin", "/me?x=1", "/me/../../x", "me", "/me#frag", "/a//b", "/me%2F..", "/me\r\nHost: evil" }) {
        // Without the reset, the previous reply would satisfy the wait at once and the new path
        // would go unchecked.
        reply.reset();
        facebook->graphGet(path, {}, [&](const Facebook::GraphResponse& r) { reply = r; });
        ASSERT_TRUE(test::runUntil(loop, [&] { return reply.has_value(); }, 10));
        EXPECT_FALSE(reply->ok) << path;
    }
    // The count has not moved, so the paths were turned down before anything was sent, though each
    // caller still got its callback.
    EXPECT_EQ(graph.seen().size(), before);
}

TEST_F(FacebookTest, ShareAndRequestDialogsReportWhatThePlayerChose)
{
    struct Case {
        bool share;
        const char* press;
        FacebookResult::Status status;
    };
    Case cases[] = {
        { true, "Share", FacebookResult::Status::Success },
        { true, "Cancel", FacebookResult::Status::Cancelled },
        { false, "Send", FacebookResult::Status::Success },
        { false, "Cancel", FacebookResult::Status::Cancelled },
    };
    for (auto& c : cases) {
        // Declared inside the loop so that each case starts empty and cannot pass on the answer of
        // the one before.
        std::optional<FacebookResult> result;
        auto done = [&](const FacebookResult& r) { result = r; };
        if (c.share)
            facebook->shareLink("https://www.facebook.com/peloraxpoker", done);
        else
            facebook->showRequestDialog("Pelorax Poker", "Come and play!", "app_non_users", done);
        // The loop is not turned in this test: the dialog must be open when the call returns, and
        // the press must deliver the result before it returns.
        auto dialog = Dialog::current();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->kind(), c.share ? Dialog::Kind::FacebookShare : Dialog::Kind::FacebookRequest);
        EXPECT_EQ(dialog->text(), c.share ? "https://www.facebook.com/peloraxpoker" : "Come and play!");
        ASSERT_TRUE(dialog->press(c.press));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status) << c.press;
        // Only a request that was sent carries an id in its data; a cancelled one and a shared
        // link have none to check.
        if (!c.share && result->succeeded()) {
            EXPECT_TRUE(result->data["request"].is_string());
        }
        EXPECT_FALSE(Dialog::current());
    }
}
