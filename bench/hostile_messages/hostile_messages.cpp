// Hostile table messages against a whole table screen, drawn headless every frame: for
// each input, the longest frame (from the end of one drawn frame to the end of the next,
// wall time) while the message is handled and for three seconds after it, what it left in
// flight (HTTP requests, open files), and the heap still in use once the player has left
// the table, next to the same visit with a harmless chat line.
//
//     PELORAX_ASSETS_DIR=assets build/bench_hostile_messages [case ...]
//
// With GAPS set in the environment, every later frame over 50 ms is named as well.
// A case that crashes takes the program with it, so each may be run on its own.
#include "core/channel/TableChannel.h"
#include "core/events/HouseEvent.h"
#include "platform/device/NativeAlert.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Window.h"
#include "support/HttpLocalServer.h"
#include "support/HttpTestCertificate.h"
#include "support/ShortBenchmark.h"
#include "support/TableApp.h"
#include "table/GameUI.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <map>
#include <string>
#include <vector>

using namespace pelorax;
using json = nlohmann::json;

namespace {

constexpr int kSeats = 9;

double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Bytes handed out by malloc and not given back.
double heapMb()
{
    auto info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

std::size_t openFiles()
{
    std::size_t n = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

std::string playerId(int seat) { return "p" + std::to_string(seat); }

std::string nested(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

std::string giftAll(int ids)
{
    json list = json::array();
    for (int i = 0; i < ids; ++i)
        list.push_back("stranger-" + std::to_string(i));
    return json { { "eventName", "GiftAllSent" }, { "playerId", playerId(1) }, { "giftId", 37 }, { "recipientPlayerIds", list } }.dump();
}

std::string winners(std::size_t textBytes)
{
    return json { { "eventName", "GameRoundWinners" },
        { "pots", json::array({ { { "value", "500" }, { "winners", { 2 } }, { "winningText", std::string(textBytes, 'w') } } }) } }
        .dump();
}

std::string destroyed(std::string reason) { return json { { "eventName", "TableDestroyed" }, { "reason", std::move(reason) } }.dump(); }

std::string chat(std::size_t textBytes)
{
    return json { { "eventName", "ChatMessage" }, { "playerId", playerId(2) }, { "message", std::string(textBytes, 'c') } }.dump();
}

// The largest text a delivery can carry: the client closes the table link on a body over
// its limit of 1 MiB, so the 10 MB texts below reach it only when handed in directly.
constexpr std::size_t kDeliverable = 1'000'000;
constexpr std::size_t kHuge = 10'000'000;

const std::map<std::string, std::function<std::string()>>& cases()
{
    static const std::map<std::string, std::function<std::string()>> all {
        { "benign", [] { return json { { "eventName", "ChatMessage" }, { "playerId", playerId(2) }, { "message", "nice hand" } }.dump(); } },
        { "deep", [] { return R"({"eventName":"GameRoundCompleted","extra":)" + nested(100000) + "}"; } },
        { "giftall1000", [] { return giftAll(1000); } },
        { "giftall100000", [] { return giftAll(100000); } },
        { "winningtext1m", [] { return winners(kDeliverable); } },
        { "winningtext10m", [] { return winners(kHuge); } },
        // A table closing switches to the lobby whatever its reason: the short reason is the
        // gap of that switch alone.
        { "reasonshort", [] { return destroyed("Server restart"); } },
        { "reasontext1m", [] { return destroyed(std::string(kDeliverable, 'r')); } },
        { "reasontext10m", [] { return destroyed(std::string(kHuge, 'r')); } },
        { "chat1m", [] { return chat(kDeliverable); } },
        { "chatfull", [] { return chat(40); } },
        { "chat10m", [] { return chat(kHuge); } },
    };
    return all;
}

struct Figures {
    double firstGapMs { 0 };
    double worstGapMs { 0 };
    std::size_t requests { 0 };
    std::size_t files { 0 };
    double heapAfterLeavingMb { 0 };
};

Figures run(const std::string& name)
{
    auto text = cases().at(name)();
    Figures f;
    {
        test::TableApp app;
        if (std::getenv("GAPS"))
            std::fprintf(stderr, "heap before the table %.1f MB\n", heapMb());
        platform::Window window(app.stage, platform::Window::Options { 1136, 640, true });
        app.server().setLoggedIn(true);
        app.setLocal("p0", "100000");
        app.join();
        std::vector<std::tuple<int, std::string, std::string>> players;
        for (int s = 1; s <= kSeats; ++s) {
            players.emplace_back(s, playerId(s), "5000");
            app.profile(playerId(s), "Player" + std::to_string(s));
        }
        app.announce(players);
        app.click("chatBtn"); // the chat panel is open
        app.frames(30);

        auto& channel = app.server().getTableChannel();
        // The reference for long chat lines: a panel that already holds its 100 lines of
        // ordinary talk, to which one more ordinary line comes.
        if (name == "chatfull") {
            for (int i = 0; i < 100; ++i)
                channel.onReceiveGameMessage(chat(40));
            app.frames(30);
        }
        double last = nowMs();
        auto frame = [&] {
            app.frames(1);
            double t = nowMs();
            double gap = t - last;
            last = t;
            return gap;
        };
        frame();
        channel.onReceiveGameMessage(TableChannel::deserialize(text));
        f.firstGapMs = frame();
        f.worstGapMs = f.firstGapMs;
        f.requests = platform::HttpClient::shared().pending();
        f.files = openFiles();
        for (int i = 0; i < 90; ++i) {
            double g = frame();
            if (g > 50 && std::getenv("GAPS"))
                std::fprintf(stderr, "frame %d: %.1f ms\n", i, g);
            f.worstGapMs = std::max(f.worstGapMs, g);
        }

        for (auto& alert : platform::NativeAlert::openAlerts())
            alert->close();
        if (app.server().getCurrentTable())
            app.server().getTableChannel().leaveTable();
        app.frames(30);
        text.clear();
        text.shrink_to_fit();
        f.heapAfterLeavingMb = heapMb();
    }
    return f;
}

}

int main(int argc, char** argv)
{
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i)
        names.emplace_back(argv[i]);
    if (names.empty())
        for (auto& [n, make] : cases())
            names.push_back(n);

    // Profiles are asked of a local management API over HTTPS, as in a real visit.
    auto& cert = test::HttpTestCertificate::shared();
    test::HttpLocalServer admin(cert.certFile(), cert.keyFile());
    admin.server().Post(R"(/management/profile/([^/]+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(json { { "playerId", req.matches[1].str() }, { "firstName", "Someone" } }.dump(), "application/json");
    });
    admin.start();
    ::setenv("PELORAX_ADMIN_HOST_OVERRIDE", (admin.base() + "/").c_str(), 1);
    platform::HttpClient::shared().setCaFile(cert.certFile());

    // A first visit warms every cache (fonts, library, renderer) so that the benign
    // figure is the table's own.
    run("benign");
    std::printf("%-14s %12s %12s %9s %7s %16s\n", "case", "first gap ms", "worst gap ms", "requests", "files", "heap after MB");
    for (auto& name : names) {
        if (!cases().count(name)) {
            std::fprintf(stderr, "no case %s\n", name.c_str());
            return 2;
        }
        // The least of three runs: the machine is shared, and what is measured is the
        // client's own work. PELORAX_BENCH_SHORT=1: one run.
        auto f = run(name);
        for (int again = 0; again < (test::shortBenchmark() ? 0 : 2); ++again) {
            auto g = run(name);
            f.firstGapMs = std::min(f.firstGapMs, g.firstGapMs);
            f.worstGapMs = std::min(f.worstGapMs, g.worstGapMs);
            f.heapAfterLeavingMb = std::min(f.heapAfterLeavingMb, g.heapAfterLeavingMb);
        }
        std::printf("%-14s %12.1f %12.1f %9zu %7zu %16.1f\n", name.c_str(), f.firstGapMs, f.worstGapMs, f.requests, f.files,
            f.heapAfterLeavingMb);
        std::fflush(stdout);
    }
    return 0;
}
