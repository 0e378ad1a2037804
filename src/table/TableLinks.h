#pragma once
#include <memory>

namespace pelorax {

class PlayerObject;
class Server;

// The registry's parts the table's widgets talk to. Each gives nothing while no registry
// exists (a widget built on its own, in a tool or a test).
Server* tableServer();
std::shared_ptr<PlayerObject> localPlayer();
// The local player's seat number, 0 when not seated.
int localSeatNumber();

}
