/*
 * Exercises the application object that turns focus changes, launch arguments and the back key
 * into events or an exit, and the server that lets only one start own a folder. Arguments enter
 * through invoke, called directly or by an InvokeServer on behalf of another start, and come out
 * as InvokeEvent. InvokeServer::start tells the caller its role: Primary serves the folder,
 * HandedOver has passed its arguments on, Alone does neither. Delivery between starts needs a
 * turning loop, so that test pumps a real one.
 */
#include "platform/device/InvokeEvent.h"
#include "platform/device/InvokeServer.h"
#include "platform/device/NativeApplication.h"
#include "platform/display/MouseEvent.h"
#include "support/DeviceSandbox.h"
#include "support/ManualLoop.h"
#include "support/NetLoopWait.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::InvokeEvent;
using platform::InvokeServer;
using platform::NativeApplication;

TEST(NativeApplication, FocusChangesAreReportedOnce)
{
    NativeApplication app;
    // Constructing the object is enough to make it the one instance() returns.
    EXPECT_EQ(&NativeApplication::instance(), &app);
    std::vector<std::string> seen;
    auto a = app.addEventListener(platform::Events::ACTIVATE, [&](platform::Event& e) { seen.push_back(e.type()); });
    auto d = app.addEventListener(platform::Events::DEACTIVATE, [&](platform::Event& e) { seen.push_back(e.type()); });
    app.activate();
    app.activate();
    app.deactivate();
    app.deactivate();
    app.activate();
    EXPECT_EQ(seen, (std::vector<std::string> { "activate", "deactivate", "activate" }));
}

TEST(NativeApplication, LaunchArgumentsWaitForTheFirstListener)
{
    test::ManualLoop loop;
    NativeApplication app;
    app.invoke({ "pelorax://open?fan=1" });
    // An empty list is queued as well: a start without arguments still produces its own event, so
    // two calls give two entries below.
    app.invoke({});
    // Turning the loop with no listener present must not use up the queue.
    loop.advance(100);

    std::vector<std::vector<std::string>> got;
    auto sub = app.on<InvokeEvent>(InvokeEvent::INVOKE, [&](InvokeEvent& e) { got.push_back(e.arguments); });
    EXPECT_TRUE(got.empty()); // delivered from the loop, not inside addEventListener
    loop.advance(40);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], std::vector<std::string> { "pelorax://open?fan=1" });
    EXPECT_TRUE(got[1].empty());

    app.invoke({ "later" }); // with a listener: at once
    EXPECT_EQ(got.size(), 3u);
}

TEST(NativeApplication, BackKeyExitsWhenNobodyHandlesIt)
{
    test::ManualLoop loop;
    NativeApplication app;
    app.deviceKeyDefault(platform::Keyboard::MENU);
    app.deviceKeyDefault(platform::Keyboard::SEARCH);
    EXPECT_FALSE(app.exitRequested());
    app.deviceKeyDefault(platform::Keyboard::BACK);
    EXPECT_TRUE(app.exitRequested());
    EXPECT_TRUE(loop.loop.quitting());
}

TEST(InvokeServer, ALaterStartHandsItsDeepLinkToTheRunningOne)
{
    test::DeviceSandbox sandbox;
    platform::SystemClock clock;
    platform::Loop loop(clock);
    auto folder = sandbox.path() + "/run";

    // Two application objects in one process play the two starts. Each server gets its own, so
    // arguments seen by first can only have come across from later.
    NativeApplication first;
    std::vector<std::string> received;
    auto sub = first.on<InvokeEvent>(InvokeEvent::INVOKE, [&](InvokeEvent& e) { received = e.arguments; });
    InvokeServer running(first, folder);
    ASSERT_EQ(running.start({}), InvokeServer::Role::Primary);
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions: the folder the
    // server made is open to its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    NativeApplication second;
    InvokeServer later(second, folder);
    std::vector<std::string> link { "pelorax://open?a=1&b=2", "two words" };
    // HandedOver comes back before the arguments are seen; they arrive once the loop has turned.
    // The space and the ampersand show that each argument crosses as one unsplit string.
    ASSERT_EQ(later.start(link), InvokeServer::Role::HandedOver);
    ASSERT_TRUE(test::runUntil(loop, [&] { return !received.empty(); }, 200));
    EXPECT_EQ(received, link);
}

TEST(InvokeServer, ASharedFolderIsRefused)
{
    test::DeviceSandbox sandbox;
    test::ManualLoop loop;
    auto folder = sandbox.path() + "/open";
    // mkdir's mode is reduced by the process umask, so the chmod after it makes sure of 0755, a
    // folder that others can read.
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ::chmod(folder.c_str(), 0755);
    NativeApplication app;
    InvokeServer server(app, folder);
    EXPECT_EQ(server.start({}), InvokeServer::Role::Alone);
}

TEST(InvokeServer, AStaleSocketIsReplaced)
{
    test::DeviceSandbox sandbox;
    test::ManualLoop loop;
    auto folder = sandbox.path() + "/stale";
    NativeApplication app;
    {
        // This run sets up the folder as a real one does, and is destroyed at the end of the
        // block, before the leftover file is put in place.
        InvokeServer crashed(app, folder);
        ASSERT_EQ(crashed.start({}), InvokeServer::Role::Primary);
    }
    // A socket file nobody listens on, as a crashed instance leaves it.
    sandbox.write("stale/invoke.sock", "");
    InvokeServer next(app, folder);
    EXPECT_EQ(next.start({ "x" }), InvokeServer::Role::Primary);
}
