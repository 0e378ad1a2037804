#pragma once
#include "core/Game.h"
#include "platform/events/Subscription.h"
#include "platform/time/Clock.h"
#include "platform/time/Loop.h"
#include "support/HttpTestCertificate.h"
#include "support/ManagementServer.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace pelorax {
class Server;
class Table;
}

namespace test {

// A registry whose server link talks to local stand-ins: the management API, the table
// host's HTTPS endpoints and its plain HTTP one, each a recording ManagementServer. The
// loop runs on the system clock; settle() turns it until every request has its answer.
// Every event the server link fires is recorded, in order, with its data.
class ManagementHarness {
public:
    struct Fired {
        std::string type;
        nlohmann::json data;
        std::shared_ptr<pelorax::Table> table;
    };

    ManagementHarness();
    ~ManagementHarness();
    ManagementHarness(const ManagementHarness&) = delete;
    ManagementHarness& operator=(const ManagementHarness&) = delete;

    pelorax::Game& game() { return *m_game; }
    pelorax::Server& server() { return m_game->getServer(); }

    // Turns the loop until no request is in flight; false if that never happened.
    bool settle();
    // A successful login as this player with this auth token; then forgets the records.
    void login(const std::string& playerId = "p1", const std::string& authToken = "auth-token-0001");
    // Forgets the recorded requests and events and the scripted replies.
    void forget();

    std::vector<std::string> types() const;
    // The last recorded event of this type, or nothing.
    const Fired* last(std::string_view type) const;

    platform::SystemClock clock;
    platform::Loop loop { clock };
    HttpTestCertificate& cert;
    ManagementServer admin;
    ManagementServer tableHttps;
    ManagementServer tableHttp;
    std::vector<Fired> fired;

private:
    std::unique_ptr<pelorax::Game> m_game;
    std::vector<platform::Subscription> m_subscriptions;
};

}
