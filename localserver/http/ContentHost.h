#pragma once
#include "localserver/world/World.h"

#include <httplib.h>

namespace localserver {

// The content host, over plain HTTP: the achievement texts file "/JSON/achievText.json"
// and, below "/images/pelorax/", generated pictures: country flags, wealth items, inbox
// pictures and the chip store banner.
class ContentHost {
public:
    explicit ContentHost(World& world);
    void install(httplib::Server& server);

private:
    World& m_world;
};

}
