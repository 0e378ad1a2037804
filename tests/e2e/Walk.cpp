#include "e2e/Walk.h"

#include "core/Game.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"

#include <cstdlib>
#include <fstream>

namespace e2e {

std::string snapshotFolder(const std::string& walk)
{
    const char* folder = std::getenv("PELORAX_E2E_SNAPSHOTS");
    return folder && *folder ? std::string(folder) + "/" + walk : "";
}

nlohmann::json world()
{
    std::ifstream in(LOCALSERVER_WORLD_FILE);
    return nlohmann::json::parse(in, nullptr, false);
}

nlohmann::json worldEntry(const char* list, const char* key, const nlohmann::json& value)
{
    auto all = world();
    if (all.is_object() && all[list].is_array())
        for (auto& entry : all[list])
            if (entry.value(key, nlohmann::json()) == value)
                return entry;
    return nullptr;
}

platform::DisplayObjectPtr childOf(const platform::DisplayObjectPtr& parent, const char* name)
{
    auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(parent);
    return container ? container->getChildByName(name) : nullptr;
}

pelorax::PlayerObject& localPlayer() { return *pelorax::Game::getInstance()->getPlayerStore().getLocalPlayer(); }

}
