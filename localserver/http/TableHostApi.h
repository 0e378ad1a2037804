#pragma once
#include "localserver/http/RouletteGame.h"
#include "localserver/world/World.h"

#include <httplib.h>

namespace localserver {

// The table host's HTTP endpoints: over HTTPS the mobile store list, the mini-game list
// and the roulette; over plain HTTP the install reward, as the client asks for it. Each
// request names its player by the session in X-Auth-Token.
class TableHostApi {
public:
    explicit TableHostApi(World& world);
    void installSecure(httplib::Server& server);
    void installPlain(httplib::Server& server);

private:
    void mobileStore(const httplib::Request& req, httplib::Response& res);
    void spin(const httplib::Request& req, httplib::Response& res);
    void installReward(const httplib::Request& req, httplib::Response& res);

    World& m_world;
    RouletteGame m_roulette;
};

}
