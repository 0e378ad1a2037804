/*
 * Checks that NetResolver delivers its answer through the loop, once, and not at all after it is
 * destroyed. Each test constructs a resolver with a callback and turns the loop by hand, for names
 * that need no lookup as well as for the machine's own host name.
 */
#include "platform/net/NetResolver.h"
#include "platform/time/Clock.h"
#include "platform/time/Loop.h"
#include "support/NetLoopWait.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <unistd.h>

using namespace platform;

TEST(NetResolver, AnswersFromTheLoopOnceForLocalAndLookedUpNames)
{
    SystemClock clock;
    Loop loop(clock);
    // Zero-filled and passed one byte short, so the name stays terminated even if it is cut.
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);

    struct Case {
        std::string host;
        bool immediate;
    };
    for (auto& c : { Case { "127.0.0.1", true }, Case { "localhost", true }, Case { "::1", true }, Case { name, false } }) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(NetResolver::isImmediate(c.host), c.immediate);
        int answers = 0;
        std::vector<NetResolver::Address> got;
        std::string error;
        NetResolver resolver(loop, c.host, 5672, [&](std::vector<NetResolver::Address> a, const std::string& e) {
            ++answers;
            got = std::move(a);
            error = e;
        });
        EXPECT_EQ(answers, 0); // never from inside the constructor
        ASSERT_TRUE(test::runUntil(loop, [&] { return answers > 0; }));
        // One more turn gives a second answer the chance to show up.
        loop.runOnce();
        EXPECT_EQ(answers, 1);
        // A numeric address always resolves; a looked-up name may not on every machine,
        // but then it says why.
        EXPECT_TRUE(!got.empty() || !error.empty());
        if (c.host == "127.0.0.1") {
            ASSERT_EQ(got.size(), 1u);
            auto* v4 = reinterpret_cast<const sockaddr_in*>(&got[0].storage);
            // The port is stored in network byte order, so it is converted before comparing.
            EXPECT_EQ(ntohs(v4->sin_port), 5672);
        }
    }
}

TEST(NetResolver, DroppedBeforeTheAnswerNeverCallsBack)
{
    SystemClock clock;
    Loop loop(clock);
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    bool called = false;
    for (auto host : { std::string("localhost"), std::string(name) }) {
        auto resolver = std::make_unique<NetResolver>(loop, host, 80, [&](auto, const std::string&) { called = true; });
        // Destroyed before the loop has turned, so even an answer that needs no lookup is still
        // undelivered.
        resolver.reset();
    }
    // These turns would deliver an answer that outlived its resolver.
    for (int i = 0; i < 5; ++i)
        loop.runOnce();
    EXPECT_FALSE(called);
}
