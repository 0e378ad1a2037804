#pragma once
#include "localserver/world/World.h"

#include <httplib.h>

#include <string>

namespace localserver {

// The support host: the ticket and player report form posts, recorded in the world (and,
// when a file is given, appended to it as JSON lines) and answered; GET "/tickets/" and
// "/reports/" give back what was recorded.
class SupportHost {
public:
    SupportHost(World& world, std::string recordFile = {});
    void install(httplib::Server& server);

private:
    void record(const char* kind, const httplib::Request& req, httplib::Response& res);

    World& m_world;
    std::string m_recordFile;
};

}
