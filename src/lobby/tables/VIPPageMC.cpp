/*
 * Binds the shared table list to the VIP reply event and the VIP request, with both filter flags
 * off at first.
 */
#include "lobby/tables/VIPPageMC.h"

#include "core/events/TableEvent.h"
#include "core/server/Server.h"

namespace pelorax {

VIPPageMC::VIPPageMC()
    : TableList(TableEvent::RECEIVE_TABLE_DATA_VIP, false, false)
{
}

void VIPPageMC::sendRequest(Server& server, bool empty, bool full, const std::string& minBlind)
{
    server.getVIPTables(empty, full, minBlind);
}

}
