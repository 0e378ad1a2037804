#pragma once
#include "localserver/world/World.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace localserver {

// The management API under "/management/": every request arrives as a POST with the real
// verb in X-HTTP-Method-Override and the session in X-Auth-Token (only the login goes
// without one). Failures are JSON objects with `code` and `error`.
class ManagementApi {
public:
    struct Options {
        std::string imageRoot;         // ".../images/pelorax/" on the content host
        std::string storePublicKey;    // Base64 DER of the store's RSA public key
    };

    ManagementApi(World& world, Options options);
    void install(httplib::Server& server);

    // The reply to one request; public so tests can drive it without a socket.
    nlohmann::json handle(const std::string& verb, const std::string& path, const httplib::Request& request, int& status);

    // A player's profile as the client reads it.
    static nlohmann::json profile(WorldState& state, const WorldState::PlayerRecord& player);
    // A table as the finding, joining and info calls answer it.
    static nlohmann::json tableReply(const WorldState::TableRecord& table);

    // One request being answered, under the world's lock.
    struct Call;

private:
    nlohmann::json login(Call& call);
    nlohmann::json profileCall(Call& call);
    nlohmann::json tableCall(Call& call);
    nlohmann::json tablesCall(Call& call);
    nlohmann::json purchase(Call& call);
    nlohmann::json notificationCall(Call& call, WorldState::PlayerRecord& me);
    nlohmann::json leaderboard(WorldState& state, std::vector<const WorldState::PlayerRecord*> rows, std::size_t first, std::size_t length);

    World& m_world;
    Options m_options;
};

}
