/*
 * Fills the shared table list with hold'em tables by naming the reply event to the base class,
 * sending the matching request and reading the VIP mark of each entry.
 */
#include "lobby/tables/ActiveRoomMC.h"

#include "core/events/TableEvent.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"

#include <nlohmann/json.hpp>

namespace pelorax {

ActiveRoomMC::ActiveRoomMC()
    : TableList(TableEvent::RECEIVE_TABLE_DATA_HOLDEM, true, true)
{
}

void ActiveRoomMC::sendRequest(Server& server, bool empty, bool full, const std::string& minBlind)
{
    server.getHoldEmTables(empty, full, minBlind);
}

bool ActiveRoomMC::rowIsVip(const nlohmann::json& element) const { return ReplyFields::flag(ReplyFields::field(element, "vip")); }

}
