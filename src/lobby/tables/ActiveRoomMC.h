#pragma once
#include "lobby/tables/TableList.h"

namespace pelorax {

// The public hold'em tables, empty and full ones included until a filter says otherwise.
// The lobby's own stake-list request answers this list too.
class ActiveRoomMC : public TableList {
public:
    ActiveRoomMC();

protected:
    void sendRequest(Server& server, bool empty, bool full, const std::string& minBlind) override;
    bool rowIsVip(const nlohmann::json& element) const override;
};

}
