#pragma once
#include "localserver/http/LocalServers.h"
#include "localserver/world/World.h"
#include "support/BillingTestKeys.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace test {

// A small world served by every local host on free ports, with a clock the test sets and
// a roulette number it chooses; requests go over real sockets.
class LocalWorld {
public:
    struct Reply {
        int status { 0 };
        nlohmann::json body;
        std::string raw;
    };
    enum class Host { Management, Table, TablePlain, Graph, Content, Support };

    explicit LocalWorld(const nlohmann::json& seed = LocalWorld::seed());
    ~LocalWorld();

    static nlohmann::json seed();

    localserver::World& world() { return *m_world; }
    localserver::LocalServers& servers() { return *m_servers; }
    const BillingTestKeys& keys() const { return m_keys; }

    // Read by the servers' threads, set by the test.
    std::atomic<std::int64_t> now { 1'800'000'000'000 };
    std::atomic<int> lucky { 7 };

    // A management call framed as the client frames it: POST with the verb in
    // X-HTTP-Method-Override and the session in X-Auth-Token.
    Reply call(const std::string& verb, const std::string& path, const std::string& token = {}, const std::string& body = "{}",
        const std::map<std::string, std::string>& extra = {});
    Reply post(Host host, const std::string& path, const std::string& body, const std::string& contentType,
        const std::map<std::string, std::string>& headers = {});
    Reply get(Host host, const std::string& path);
    // Logs a seeded player in through a Graph token; returns the session token.
    std::string login(const std::string& facebookId);
    std::int64_t chips(const std::string& playerId);

private:
    std::unique_ptr<httplib::Client> client(Host host);

    std::string m_dir;
    BillingTestKeys m_keys;
    std::unique_ptr<localserver::World> m_world;
    std::unique_ptr<localserver::LocalServers> m_servers;
};

}
