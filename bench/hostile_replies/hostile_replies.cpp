// Hostile management replies against the screens that show them, drawn headless every
// frame: the client logs in to a local HTTPS management API that answers one call of a
// screen with a hostile reply, the screen is opened the way the lobby opens it, shown
// until every request has its answer and a second more, and closed. For each case: the
// longest turn of the loop (network, timers and a drawn frame, wall time) from the login
// to a few seconds after the screen went, the rows the screen showed (for the friends
// panel: the entries of the friends list it pages through), the pictures fetched, the
// longest request line the API received, and the heap still in use once the screen has
// gone and the renderer has let go of what it drew, against the heap before the login.
//
//     PELORAX_ASSETS_DIR=assets build/bench_hostile_replies [case ...]
//
// With GAPS set in the environment, every turn over 50 ms is named as well. A case that
// crashes takes the program with it, so each may be run on its own. PELORAX_BENCH_SHORT=1
// runs each case once, the oversized bodies at a sixteenth of their size.
#include "app/Pelorax.h"
#include "core/Game.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/Server.h"
#include "core/stores/PrivateTableStore.h"
#include "lobby/home/HomeScreen.h"
#include "lobby/social/FriendsOnline.h"
#include "lobby/social/FriendsOnlineMask.h"
#include "lobby/social/MessagesMenu.h"
#include "lobby/social/MessagesMenuObjects.h"
#include "lobby/tables/PrivatePage.h"
#include "lobby/tables/PrivateRoomMC.h"
#include "lobby/tables/TableList.h"
#include "lobby/tables/TablesPage.h"
#include "platform/device/NativeAlert.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpLimits.h"
#include "platform/net/ImageLoader.h"
#include "platform/render/Window.h"
#include "support/BillingStartAlert.h"
#include "support/DeviceSandbox.h"
#include "support/HeadlessStage.h"
#include "support/HttpLocalServer.h"
#include "support/HttpTestCertificate.h"
#include "support/LargeBody.h"
#include "support/LocalServerSettings.h"
#include "support/ShortBenchmark.h"
#include "support/TestPicture.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <mutex>
#include <poll.h>
#include <string>
#include <vector>

using namespace pelorax;
using json = nlohmann::json;

namespace {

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

constexpr int kRows = 100'000;
constexpr std::size_t kHuge = 10'000'000;
// Three texts of this length make a reply within the client's body bound.
constexpr std::size_t kDeliverable = 1'000'000;
constexpr std::size_t kGiB = std::size_t(1) << 30;

std::size_t oversized() { return test::shortBenchmark() ? kGiB / 16 : kGiB; }

// ---- The management API's answers -------------------------------------------------------

// What one path answers: a body, or a body of a given size streamed without end in view.
struct Answer {
    std::shared_ptr<const std::string> body;
    std::size_t streamed { 0 };
    bool announced { true };
};

class Api {
public:
    Api()
        : m_http(test::HttpTestCertificate::shared().certFile(), test::HttpTestCertificate::shared().keyFile())
        , m_picture(test::solidPng(64, 64, 0xC8A028))
    {
        m_http.server().Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); });
        m_http.server().Get("/picture.png", [this](const httplib::Request&, httplib::Response& res) {
            ++pictures;
            res.set_content(m_picture, "image/png");
        });
        m_http.start();
    }

    std::string base() const { return m_http.base(); }
    std::string pictureUrl() const { return base() + "/picture.png"; }

    void answer(const std::string& path, std::string body) { set(path, { std::make_shared<const std::string>(std::move(body)) }); }
    void stream(const std::string& path, std::size_t bytes, bool announced) { set(path, { nullptr, bytes, announced }); }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_answers.clear();
    }

    std::atomic<int> pictures { 0 };
    // The longest request line seen.
    std::atomic<std::size_t> longestTarget { 0 };

private:
    void set(const std::string& path, Answer answer)
    {
        std::lock_guard lock(m_mutex);
        m_answers[path] = std::move(answer);
    }
    void serve(const httplib::Request& req, httplib::Response& res)
    {
        auto target = req.target.size();
        for (auto seen = longestTarget.load(); target > seen && !longestTarget.compare_exchange_weak(seen, target);)
            ;
        Answer answer;
        {
            std::lock_guard lock(m_mutex);
            auto it = m_answers.find(req.path);
            if (it == m_answers.end()) {
                res.set_content(req.path == "/management/mobile/login" ? login() : "{}", "application/json");
                return;
            }
            answer = it->second;
        }
        if (answer.body) {
            res.set_content(*answer.body, "application/json");
            return;
        }
        test::sendLargeBody(res, answer.streamed, answer.announced);
    }
    static std::string login() { return json { { "authToken", "auth-token-0001" }, { "playerId", "p1" }, { "playerName", "Sam" } }.dump(); }

    test::HttpLocalServer m_http;
    std::string m_picture;
    std::mutex m_mutex;
    std::map<std::string, Answer> m_answers;
};

// ---- Hostile and ordinary replies ------------------------------------------------------

json table(const std::string& id, const std::string& name, const std::string& smallBlind = "500")
{
    return { { "tableId", id }, { "name", name }, { "numPlayers", 4 }, { "smallBlind", smallBlind }, { "bigBlind", "1000" },
        { "minBuyIn", "10000" }, { "maxBuyIn", "100000" }, { "vip", false } };
}

json tables(int n)
{
    auto list = json::array();
    for (int i = 0; i < n; ++i)
        list.push_back(table("t" + std::to_string(i), "Table " + std::to_string(i), std::to_string(100 + i)));
    return list;
}

// One table whose name, one whose id and one whose stake is a text of that length.
json longTexts(std::size_t bytes)
{
    return json::array({ table("t1", std::string(bytes, 'n')), table(std::string(bytes, 'i'), "Long id"),
        table("t3", "Long stake", std::string(bytes, '5')) });
}

json message(int i, const std::string& picture)
{
    return { { "imageURL", picture }, { "title", "News " + std::to_string(i) }, { "msg", "A message for you" }, { "new", i % 2 == 0 } };
}

json messages(int n, const std::string& picture)
{
    auto list = json::array();
    for (int i = 0; i < n; ++i)
        list.push_back(message(i, picture));
    return { { "messages", list } };
}

// How many entries like `entry` make a list that stays within the client's body bound:
// the most a reply can bring.
int withinTheBound(const json& entry)
{
    return int((platform::HttpLimits::kMaxReplyBytes - 64) / (entry.dump().size() + 1));
}

// One message whose picture address, title and text are texts of that length.
json longMessage(std::size_t bytes)
{
    return { { "messages",
        { { { "imageURL", std::string(bytes, 'u') }, { "title", std::string(bytes, 't') }, { "msg", std::string(bytes, 'm') } } } } };
}

json ids(const std::string& prefix, int n)
{
    auto list = json::array();
    for (int i = 0; i < n; ++i)
        list.push_back(prefix + std::to_string(i));
    return list;
}

// ---- The client ------------------------------------------------------------------------

enum class Screen { Tables, Private, Inbox, Friends };

struct Case {
    Screen screen;
    std::function<void(Api&)> script;
};

const std::string kHoldEm = "/management/tables/holdEm";
const std::string kPrivate = "/management/profile/p1/privateTables";
const std::string kMessages = "/management/profile/p1/messages";
const std::string kFriends = "/management/profile/p1/friends";
const std::string kOnlineFriends = "/management/profile/p1/onlineFriends";

const std::map<std::string, Case>& cases()
{
    static const std::map<std::string, Case> all {
        { "tables", { Screen::Tables, [](Api& a) { a.answer(kHoldEm, tables(20).dump()); } } },
        { "tables100k", { Screen::Tables, [](Api& a) { a.answer(kHoldEm, tables(kRows).dump()); } } },
        { "tables4m", { Screen::Tables, [](Api& a) { a.answer(kHoldEm, tables(withinTheBound(table("t99999", "Table 99999", "100099"))).dump()); } } },
        { "tables1m", { Screen::Tables, [](Api& a) { a.answer(kHoldEm, longTexts(kDeliverable).dump()); } } },
        { "tables10m", { Screen::Tables, [](Api& a) { a.answer(kHoldEm, longTexts(kHuge).dump()); } } },
        { "private", { Screen::Private, [](Api& a) { a.answer(kPrivate, json { { "privateTables", tables(5) } }.dump()); } } },
        { "private100k", { Screen::Private, [](Api& a) { a.answer(kPrivate, json { { "privateTables", tables(kRows) } }.dump()); } } },
        { "private4m",
            { Screen::Private,
                [](Api& a) {
                    a.answer(kPrivate, json { { "privateTables", tables(withinTheBound(table("t99999", "Table 99999", "100099"))) } }.dump());
                } } },
        { "private10m", { Screen::Private, [](Api& a) { a.answer(kPrivate, json { { "privateTables", longTexts(kHuge) } }.dump()); } } },
        { "inbox", { Screen::Inbox, [](Api& a) { a.answer(kMessages, messages(5, a.pictureUrl()).dump()); } } },
        { "inbox100k", { Screen::Inbox, [](Api& a) { a.answer(kMessages, messages(kRows, a.pictureUrl()).dump()); } } },
        { "inbox4m", { Screen::Inbox, [](Api& a) { a.answer(kMessages, messages(withinTheBound(message(99999, a.pictureUrl())), a.pictureUrl()).dump()); } } },
        { "inbox1m", { Screen::Inbox, [](Api& a) { a.answer(kMessages, longMessage(kDeliverable).dump()); } } },
        { "inbox10m", { Screen::Inbox, [](Api& a) { a.answer(kMessages, longMessage(kHuge).dump()); } } },
        { "friends",
            { Screen::Friends,
                [](Api& a) {
                    a.answer(kFriends, json { { "friends", ids("f", 30) } }.dump());
                    a.answer(kOnlineFriends, json { { "friends", ids("f", 10) } }.dump());
                } } },
        { "friends100k",
            { Screen::Friends,
                [](Api& a) {
                    a.answer(kFriends, json { { "friends", ids("f", kRows) } }.dump());
                    a.answer(kOnlineFriends, json { { "friends", ids("f", kRows) } }.dump());
                } } },
        { "friends10m",
            { Screen::Friends,
                [](Api& a) {
                    a.answer(kFriends, json { { "friends", { std::string(kHuge, '7'), "f1" } } }.dump());
                    a.answer(kOnlineFriends, json { { "friends", { std::string(kHuge, '7') } } }.dump());
                    // The one ordinary friend has a name of that length.
                    a.answer("/management/profile/f1", json { { "playerId", "f1" }, { "playerName", std::string(kHuge, 'N') } }.dump());
                } } },
        // A reply larger than any bound, with its length announced and without (a
        // sixteenth of it in the shortest run).
        { "body1g", { Screen::Tables, [](Api& a) { a.stream(kHoldEm, oversized(), true); } } },
        { "body1g-chunked", { Screen::Tables, [](Api& a) { a.stream(kHoldEm, oversized(), false); } } },
    };
    return all;
}

struct Figures {
    double worstGapMs { 0 };
    std::size_t rows { 0 };
    int pictures { 0 };
    std::size_t longestRequest { 0 };
    double keptMb { 0 };
};

struct Lobby : test::HeadlessStage {
    test::DeviceSandbox sandbox;
    std::shared_ptr<Pelorax> doc;
    double worst { 0 };
    int frameNumber { 0 };

    explicit Lobby(const Api& api)
    {
        // The sandbox starts the settings from their defaults: the stand-in comes after it.
        test::pointAtLocalServers(api.base(), 1, 1, test::HttpTestCertificate::shared().certFile());
        doc = std::make_shared<Pelorax>();
        stage->addChild(doc);
        test::closeBillingStartAlert();
        // A bare document to start from: whatever its start-up put on the stage goes.
        for (int i = 0; i < 20; ++i)
            advance(0);
        doc->removeLoginPage();
        for (auto& child : std::vector<platform::DisplayObjectPtr>(stage->children()))
            if (child != doc)
                stage->removeChild(child);
        doc->setModeLobby();
    }
    ~Lobby()
    {
        for (auto& alert : platform::NativeAlert::openAlerts())
            alert->close();
        stage->removeChildren();
        doc.reset();
    }
    Game& game() { return *doc->getGame(); }
    // One turn of the loop with a frame, timed; the network's own time between turns is not.
    void turn()
    {
        ::poll(nullptr, 0, 1);
        double t = nowMs();
        frames(1);
        double gap = nowMs() - t;
        if (gap > 50 && std::getenv("GAPS"))
            std::fprintf(stderr, "turn %d: %.1f ms\n", frameNumber, gap);
        ++frameNumber;
        worst = std::max(worst, gap);
    }
    // Turns until every request has its answer (or a minute has gone), then a second more.
    void settle()
    {
        double until = nowMs() + 60'000;
        int quiet = 0;
        while (quiet < 30 && nowMs() < until) {
            turn();
            quiet = platform::HttpClient::shared().pending() == 0 ? quiet + 1 : 0;
        }
    }
};

std::size_t openScreen(Lobby& app, Screen screen, std::shared_ptr<platform::DisplayObject>& shown)
{
    auto& lobby = *app.doc->getHomeScreen();
    switch (screen) {
    case Screen::Tables:
        lobby.addTablesPage();
        app.settle();
        return lobby.getTablesPage()->list()->activeTables().size();
    case Screen::Private: {
        lobby.addTablesPage();
        lobby.getTablesPage()->showList(TablesPage::Kind::Private);
        app.game().getPrivateTableStore().update();
        app.settle();
        auto* list = lobby.getTablesPage()->privatePage()->getList();
        return list ? list->getRows().size() : 0;
    }
    case Screen::Inbox: {
        auto menu = std::make_shared<MessagesMenu>();
        app.stage->addChild(menu);
        shown = menu;
        app.settle();
        return menu->getMessageItems()->getMessages().size();
    }
    case Screen::Friends: {
        auto panel = std::make_shared<FriendsOnline>("p1");
        app.stage->addChild(panel);
        shown = panel;
        app.settle();
        return app.game().getPlayerStore().getLocalPlayer()->getFriends().size();
    }
    }
    return 0;
}

Figures run(const std::string& name, Api& api)
{
    const auto& c = cases().at(name);
    api.clear();
    c.script(api);
    api.pictures = 0;
    api.longestTarget = 0;
    platform::ImageLoader::clearCache();
    Figures f;
    double before = heapMb();
    {
        Lobby app(api);
        platform::Window window(app.stage, platform::Window::Options { 1136, 640, true });
        app.settle();
        before = heapMb();
        app.worst = 0;
        app.doc->getGame()->getServer().login("fb-user", "fb-token-0001");
        app.settle();
        std::shared_ptr<platform::DisplayObject> shown;
        f.rows = openScreen(app, c.screen, shown);
        // The screen goes as its close button takes it away.
        if (auto* lobby = app.doc->getHomeScreen(); lobby && lobby->getTablesPage())
            lobby->closeTablesPage();
        if (shown && shown->parent())
            shown->parent()->removeChild(shown.get());
        shown.reset();
        app.settle();
        // The renderer keeps what it drew for three seconds after its last use.
        for (int i = 0; i < 100; ++i)
            app.turn();
        f.worstGapMs = app.worst;
        f.pictures = api.pictures;
        f.longestRequest = api.longestTarget;
        platform::ImageLoader::clearCache();
        f.keptMb = heapMb() - before;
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
        for (auto& [n, c] : cases())
            names.push_back(n);
    for (auto& name : names)
        if (!cases().count(name)) {
            std::fprintf(stderr, "no case %s\n", name.c_str());
            return 2;
        }

    Api api;

    // A first visit of each screen warms every cache (fonts, library, renderer) so that the
    // ordinary figures are the screens' own. A screen that shows nothing of an ordinary
    // reply measures nothing: the run stops there.
    for (auto warm : { "tables", "private", "inbox", "friends" })
        if (run(warm, api).rows == 0) {
            std::fprintf(stderr, "the %s screen showed none of an ordinary reply\n", warm);
            return 1;
        }
    std::printf("%-15s %13s %7s %9s %17s %15s\n", "case", "worst gap ms", "rows", "pictures", "longest request", "heap kept MB");
    for (auto& name : names) {
        // The least of three runs: the machine is shared, and what is measured is the
        // client's own work. PELORAX_BENCH_SHORT=1: one run.
        auto f = run(name, api);
        for (int again = 0; again < (test::shortBenchmark() ? 0 : 2); ++again) {
            auto g = run(name, api);
            f.worstGapMs = std::min(f.worstGapMs, g.worstGapMs);
            f.keptMb = std::min(f.keptMb, g.keptMb);
        }
        std::printf("%-15s %13.1f %7zu %9d %17zu %15.1f\n", name.c_str(), f.worstGapMs, f.rows, f.pictures, f.longestRequest, f.keptMb);
        std::fflush(stdout);
    }
    return 0;
}
