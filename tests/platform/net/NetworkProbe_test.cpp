/*
 * Checks that NetworkProbe reports exactly once whether an address answers, using a local server,
 * a peer that stays silent and a port that refuses. The loop carries the client and the silent
 * peer, so it must be turned for an answer to come.
 */
#include "platform/net/NetworkProbe.h"
#include "platform/time/Clock.h"
#include "platform/time/Loop.h"
#include "support/HttpLocalServer.h"
#include "support/NetLoopWait.h"
#include "support/NetScriptedPeer.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(NetworkProbe, ReportsOnceWhetherTheAddressAnswers)
{
    SystemClock clock;
    Loop loop(clock);
    HttpClient client(&loop);
    test::HttpLocalServer http;
    // An error status on purpose: a failing server still proves that the network is reachable.
    http.server().Get("/", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
    http.start();
    test::NetScriptedPeer silent(loop); // takes the request and never answers

    struct Case {
        std::string url;
        bool available;
    };
    std::vector<Case> cases = {
        { http.base() + "/", true }, // any reply means the network is there
        { "http://127.0.0.1:" + std::to_string(silent.port()) + "/", false },
        { "http://127.0.0.1:1/", false },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::vector<bool> answers;
        NetworkProbe probe(c.url, [&](bool up) { answers.push_back(up); }, 200, client);
        ASSERT_TRUE(test::runUntil(loop, [&] { return !answers.empty(); }));
        // A further turn would reveal a second report.
        loop.runOnce();
        EXPECT_EQ(answers, std::vector<bool> { c.available });
        EXPECT_FALSE(probe.pending());
    }
}
