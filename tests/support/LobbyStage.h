#pragma once
#include "app/Pelorax.h"
#include "support/DeviceAlertRecorder.h"
#include "support/DeviceSandbox.h"
#include "support/HeadlessStage.h"
#include "support/HttpTestCertificate.h"
#include "support/ManagementServer.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace pelorax {
class HomeScreen;
class PlayerObject;
class Server;
}

namespace test {

// The document class on a headless stage of a chosen screen width, on the manual clock,
// whose server link talks to local stand-ins of the management API and the table host.
// Time moves only when the test moves it; settle() lets the network answer without it.
struct LobbyStage : HeadlessStage {
    explicit LobbyStage(int screenWidth = 960, int screenHeight = 640);
    ~LobbyStage();

    pelorax::Server& server();
    pelorax::PlayerObject& player();
    // The lobby of lobby mode, made when first asked for.
    pelorax::HomeScreen& lobby();
    // A successful login of this player, answered by the stand-in, with every request it
    // leads to answered too.
    void logIn(const std::string& playerId = "p1");
    // Applies a profile reply to the local player.
    void profile(const nlohmann::json& reply);
    // Lets every request in flight get its answer; the manual clock stands still.
    bool settle();
    // Presses and releases the pointer at the centre of the object, as a player would.
    void tap(const platform::DisplayObject& object);
    // The paths of the management and table-host requests sent since the last call, in
    // the order they were sent, each with its query.
    std::vector<std::string> sentRequests();

    DeviceSandbox sandbox;
    DeviceAlertRecorder alerts;
    HttpTestCertificate cert;
    ManagementServer admin;
    ManagementServer tableHttps { cert.certFile(), cert.keyFile() };
    ManagementServer tableHttp;
    std::shared_ptr<pelorax::Pelorax> doc;

private:
    void onTrace(const std::string& line);

    std::vector<std::string> m_sent;
    platform::Subscription m_trace;
};

}
