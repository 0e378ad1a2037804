/*
 * Starts the document against the local servers and strips the stage to that document alone, so
 * that a test begins from a known state. Requests are answered on other threads, so a test acts,
 * calls settle() to turn the loop until nothing is pending, and then looks at the result. What was
 * sent is read back from the debug trace: onTrace() cuts the path out of each request line and
 * sentRequests() hands over the list.
 */
#include "support/LobbyStage.h"
#include "support/BillingStartAlert.h"
#include "support/LocalServerSettings.h"

#include "core/Game.h"
#include "core/debug/Debug.h"
#include "core/events/DebugEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/Server.h"
#include "lobby/home/HomeScreen.h"
#include "platform/device/Screen.h"
#include "platform/device/Settings.h"
#include "platform/net/HttpClient.h"

#include <poll.h>

namespace test {

using namespace pelorax;

LobbyStage::LobbyStage(int screenWidth, int screenHeight)
{
    // Before the document is made, so that its first requests already go to the local servers.
    test::pointAtLocalServers(admin.base(), tableHttps.port(), tableHttp.port(), cert.certFile());
    platform::Screen::mainScreen().set(screenWidth, screenHeight, 160);
    platform::Screen::mainScreen().setVisibleBounds({ 0, 0, double(screenWidth), double(screenHeight) });
    stage->setFullScreenSize(screenWidth, screenHeight);
    doc = std::make_shared<Pelorax>();
    stage->addChild(doc);
    test::closeBillingStartAlert();
    // A bare document to start from: whatever its start-up put on the stage (the login
    // page, once the Facebook extension is ready) goes.
    settle();
    doc->removeLoginPage();
    // Walks a copy of the list, since removeChild changes the original.
    for (auto& child : std::vector<platform::DisplayObjectPtr>(stage->children()))
        if (child != doc)
            stage->removeChild(child);
    m_trace = Debug::addEventListener(DebugEvent::DEBUG_MESSAGE, [this](platform::Event& e) {
        if (auto* d = dynamic_cast<DebugEvent*>(&e))
            onTrace(d->data);
    });
    server().setDebugManagementMessages(true);
}

LobbyStage::~LobbyStage()
{
    // Lets requests in flight finish while the document and the servers still exist.
    settle();
    stage->removeChildren();
    doc.reset();
    // The client is shared by the whole process, and the CA file goes away with cert.
    platform::HttpClient::shared().setCaFile({});
}

Server& LobbyStage::server() { return doc->getGame()->getServer(); }

PlayerObject& LobbyStage::player() { return *doc->getGame()->getPlayerStore().getLocalPlayer(); }

HomeScreen& LobbyStage::lobby()
{
    if (!doc->getHomeScreen())
        doc->setModeLobby();
    return *doc->getHomeScreen();
}

void LobbyStage::logIn(const std::string& playerId)
{
    admin.reply("/management/mobile/login", nlohmann::json { { "authToken", "auth-token-0001" }, { "playerId", playerId } }.dump());
    server().login("fb-user", "fb-token-0001");
    settle();
}

void LobbyStage::profile(const nlohmann::json& reply) { player().onReceivePlayer(reply); }

bool LobbyStage::settle()
{
    // At most 5000 turns with a wait of about 1 ms between them, so some five seconds before it
    // gives up with false. Advancing by 0 runs what is due without moving the clock.
    for (int i = 0; i < 5000; ++i) {
        loop.advance(0);
        if (platform::HttpClient::shared().pending() == 0)
            return true;
        ::poll(nullptr, 0, 1); // the stand-ins answer on their own threads
    }
    return false;
}

void LobbyStage::tap(const platform::DisplayObject& object)
{
    auto box = object.getBounds(nullptr);
    clickAt(box.x + box.width / 2, box.y + box.height / 2);
}

std::vector<std::string> LobbyStage::sentRequests()
{
    // The swap leaves m_sent empty, so the next call starts from here.
    std::vector<std::string> out;
    out.swap(m_sent);
    return out;
}

void LobbyStage::onTrace(const std::string& line)
{
    // "Server request VERB scheme://host:port/path?query [body]"
    static const std::string marker = "Server request ";
    auto at = line.find(marker);
    if (at == std::string::npos)
        return;
    auto url = line.find("://", at);
    auto path = url == std::string::npos ? url : line.find('/', url + 3);
    if (path == std::string::npos)
        return;
    auto end = line.find(' ', path);
    m_sent.push_back(line.substr(path, end == std::string::npos ? std::string::npos : end - path));
}

}
