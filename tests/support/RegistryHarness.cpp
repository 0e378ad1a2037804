/*
 * Sets up the game registry against local scripted servers and notes each request its server link
 * reports. The constructor points the settings at the servers before it builds the game; after
 * that a test scripts replies, makes calls, settles the loop and looks at sent. The request record
 * comes from debug messages, not from the servers, so it follows the order of sending. Settings
 * and the HTTP client are shared by the process, which is why the destructor puts them back.
 */
#include "support/RegistryHarness.h"
#include "support/LocalServerSettings.h"

#include "core/debug/Debug.h"
#include "core/events/DebugEvent.h"
#include "core/server/Server.h"
#include "platform/device/Settings.h"
#include "platform/net/HttpClient.h"
#include "support/NetLoopWait.h"

namespace test {

using namespace pelorax;

RegistryHarness::RegistryHarness(bool buildGame)
    : cert(HttpTestCertificate::shared())
    , tableHttps(cert.certFile(), cert.keyFile())
{
    platform::Settings::instance().reset();
    pointAtLocalServers(admin.base(), tableHttps.port(), tableHttp.port(), cert.certFile());
    if (buildGame) {
        m_game = std::make_unique<Game>();
        traceRequests();
    }
}

RegistryHarness::~RegistryHarness()
{
    // The listener goes first since it writes into sent. The game goes before the last settle,
    // which lets requests still under way finish while the servers, as members, are alive.
    m_trace.reset();
    stage->removeChildren();
    m_game.reset();
    settle();
    platform::HttpClient::shared().setCaFile({});
    platform::Settings::instance().reset();
}

Server& RegistryHarness::server() { return Game::getInstance()->getServer(); }

void RegistryHarness::traceRequests()
{
    server().setDebugManagementMessages(true);
    m_trace = Debug::addEventListener(DebugEvent::DEBUG_MESSAGE, [this](platform::Event& e) {
        auto* d = dynamic_cast<DebugEvent*>(&e);
        static const std::string mark = "Server request ";
        // rfind with position 0 tests for the prefix only; other debug messages are passed over.
        if (!d || d->data.rfind(mark, 0) != 0)
            return;
        // "Server request VERB URL [BODY]": the verb and the URL without its host.
        auto line = d->data.substr(mark.size());
        auto space = line.find(' ');
        auto verb = line.substr(0, space);
        auto url = line.substr(space + 1);
        url = url.substr(0, url.find(' '));
        if (auto scheme = url.find("://"); scheme != std::string::npos)
            if (auto path = url.find('/', scheme + 3); path != std::string::npos)
                url = url.substr(path);
        sent.push_back(verb + " " + url);
    });
}

bool RegistryHarness::settle()
{
    // The result is false when requests are still pending after runUntil's 3000 turns.
    return runUntil(loop, [] { return platform::HttpClient::shared().pending() == 0; });
}

void RegistryHarness::login(nlohmann::json reply)
{
    if (!reply.contains("authToken"))
        reply["authToken"] = "auth-token-0001";
    if (!reply.contains("playerId"))
        reply["playerId"] = "p1";
    admin.script("/management/mobile/login", reply.dump());
    server().login("fb-user", "fb-token-0001");
    // Settling before the two clears makes sure that the requests following a login are forgotten
    // as well. admin.clear() also drops the replies scripted on it, so a test scripts its own
    // after login.
    settle();
    sent.clear();
    admin.clear();
}

std::vector<std::string> RegistryHarness::sentTo(const std::string& prefix) const
{
    std::vector<std::string> out;
    for (const auto& s : sent) {
        // Entries look like "GET /path", so the prefix is compared with what follows the space.
        auto path = s.substr(s.find(' ') + 1);
        if (path.rfind(prefix, 0) == 0)
            out.push_back(s);
    }
    return out;
}

const std::vector<std::string>& RegistryHarness::loginCatalogueRequests()
{
    static const std::vector<std::string> requests {
        "GET /management/leaderboards/global?first=1&length=50",
        "GET /management/achievements",
        "GET /management/settings/chipPackages",
        "GET /management/settings/chipBannerURL",
        "GET /management/settings/isSaleOn",
        "GET /management/giftstore",
        "GET /management/itemstore",
    };
    return requests;
}

}
