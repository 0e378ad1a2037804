#pragma once
#include "lobby/tables/TableList.h"

namespace pelorax {

// The VIP tables, without empty or full ones until a filter says otherwise. Every row is
// a VIP table, whatever its reply element says.
class VIPPageMC : public TableList {
public:
    VIPPageMC();

protected:
    void sendRequest(Server& server, bool empty, bool full, const std::string& minBlind) override;
    bool rowIsVip(const nlohmann::json&) const override { return true; }
};

}
