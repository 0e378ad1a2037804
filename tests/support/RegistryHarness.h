#pragma once
#include "core/Game.h"
#include "platform/events/Subscription.h"
#include "support/HeadlessStage.h"
#include "support/HttpTestCertificate.h"
#include "support/ScriptedHttpServer.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace pelorax {
class Server;
}

namespace test {

// The registry on a headless stage and a manual clock, its server link pointed at local
// scripted servers (the management API, and the table host's HTTPS and plain HTTP
// endpoints). The requests the link sends are recorded in the order it sends them.
// settle() turns the loop, without moving the clock, until every request has its answer.
class RegistryHarness : public HeadlessStage {
public:
    // With buildGame false the test builds the registry itself (the document class does,
    // when it is added to the stage); call traceRequests() once it exists.
    explicit RegistryHarness(bool buildGame = true);
    ~RegistryHarness();
    RegistryHarness(const RegistryHarness&) = delete;
    RegistryHarness& operator=(const RegistryHarness&) = delete;

    pelorax::Game& game() { return *pelorax::Game::getInstance(); }
    pelorax::Server& server();

    // Records the link's requests from now on.
    void traceRequests();
    bool settle();
    // A successful login with this reply (authToken and playerId added when missing),
    // settled; then the recorded requests are forgotten.
    void login(nlohmann::json reply = nlohmann::json::object());
    // The requests sent so far as "VERB /path?query"; the management API's base is cut off.
    std::vector<std::string> sent;
    // The sent requests whose path starts with this text.
    std::vector<std::string> sentTo(const std::string& prefix) const;
    // What the registry's components ask for when a login succeeds, in their order.
    static const std::vector<std::string>& loginCatalogueRequests();

    HttpTestCertificate& cert;
    ScriptedHttpServer admin;
    ScriptedHttpServer tableHttps;
    ScriptedHttpServer tableHttp;

private:
    std::unique_ptr<pelorax::Game> m_game;
    platform::Subscription m_trace;
};

}
