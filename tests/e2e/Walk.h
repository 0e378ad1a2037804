#pragma once
#include "platform/display/DisplayObjectContainer.h"

#include <nlohmann/json.hpp>

#include <string>

namespace pelorax {
class NameStrip;
class PlayerObject;
class TablesPage;
}

// What every walk of the real client against the local servers shares.
namespace e2e {

class ClientUnderTest;

// Where a walk writes its snapshots: <PELORAX_E2E_SNAPSHOTS>/<walk>, or nothing when the
// variable is not set. Each walk has a folder of its own, so their numbered steps never
// overwrite one another.
std::string snapshotFolder(const std::string& walk);

// What the local servers start with (their world file).
nlohmann::json world();
// The entry of the world's list whose `key` is `value`, or null.
nlohmann::json worldEntry(const char* list, const char* key, const nlohmann::json& value);

// A direct child of a shown container, or null.
platform::DisplayObjectPtr childOf(const platform::DisplayObjectPtr& parent, const char* name);

pelorax::PlayerObject& localPlayer();

// On the tables page's shown list: waits for the row of that table (snapshotting the page
// as listSnapshot, when named), taps it and waits for the preview's row of that player
// seated there. Null when either does not come.
std::shared_ptr<pelorax::NameStrip> previewSeatedPlayer(ClientUnderTest& client, pelorax::TablesPage& page,
    const std::string& tableId, const std::string& playerId, const std::string& listSnapshot = "");

}
