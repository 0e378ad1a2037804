/*
 * Helpers shared by the walks: they read the local servers' world file, find objects on screen and
 * drive the tables page as far as a seated player's row in the preview. A lookup that finds
 * nothing gives an empty string, a null or discarded JSON value or a null pointer, so the walk can
 * assert on it. localPlayer() dereferences without a check and needs a running game with its local
 * player in place.
 */
#include "e2e/Walk.h"

#include "e2e/ClientUnderTest.h"

#include "core/Game.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/model/Table.h"
#include "lobby/tables/GradientBG.h"
#include "lobby/tables/NameStrip.h"
#include "lobby/tables/NameStrips.h"
#include "lobby/tables/RoomPlayers.h"
#include "lobby/tables/TableList.h"
#include "lobby/tables/TablesPage.h"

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
    // With exceptions off, a file that is absent or malformed gives a discarded value, which
    // worldEntry() turns into null by its is_object() test.
    return nlohmann::json::parse(in, nullptr, false);
}

nlohmann::json worldEntry(const char* list, const char* key, const nlohmann::json& value)
{
    auto all = world();
    // The entries must be objects, since value() throws on others. One without the key compares as
    // null.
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

std::shared_ptr<pelorax::NameStrip> previewSeatedPlayer(ClientUnderTest& client, pelorax::TablesPage& page,
    const std::string& tableId, const std::string& playerId, const std::string& listSnapshot)
{
    std::shared_ptr<pelorax::GradientBG> row;
    bool listed = client.waitFor("table-list", [&] {
        if (page.list())
            for (auto& r : page.list()->activeTables())
                if (r->table()->tableId == tableId)
                    row = r;
        return row != nullptr;
    });
    if (listed && !listSnapshot.empty()) {
        client.run(0.5);
        client.snapshot(listSnapshot);
    }
    if (!listed || !client.tap(row) || !page.preview())
        return nullptr;
    std::shared_ptr<pelorax::NameStrip> strip;
    // The wait's own result can be ignored: on a timeout strip is still null.
    client.waitFor("preview", [&] {
        if (page.preview())
            for (auto& s : page.preview()->nameStrips()->rows())
                if (s->getPlayerId() == playerId)
                    strip = s;
        return strip != nullptr;
    });
    return strip;
}

}
