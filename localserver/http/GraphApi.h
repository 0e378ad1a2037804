#pragma once
#include "localserver/world/World.h"

#include <httplib.h>

#include <string>

namespace localserver {

// The Graph API stand-in: the device login (approved by itself for the world's login
// player once a short wait has passed), me, permissions, friends and profile pictures
// (generated round avatars).
class GraphApi {
public:
    // `base` is this server's own address, for the verification link it hands out.
    GraphApi(World& world, std::string base);
    void install(httplib::Server& server);

private:
    void deviceLogin(const httplib::Request& req, httplib::Response& res);
    void deviceStatus(const httplib::Request& req, httplib::Response& res);
    void me(const httplib::Request& req, httplib::Response& res, const std::string& what);
    static void picture(const httplib::Request& req, httplib::Response& res);

    World& m_world;
    std::string m_base;
};

}
