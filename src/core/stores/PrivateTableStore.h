#pragma once
#include "platform/events/EventDispatcher.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <vector>

namespace pelorax {

class Server;
class Table;

// The local player's private tables, asked for after every friends reply and whenever a
// caller wants them fresh. It keeps the first ReplyLimits::kRows tables of a reply, their
// texts cut to ReplyLimits::kTextCharacters; a table whose id is too long is skipped.
class PrivateTableStore : public platform::EventDispatcher {
public:
    explicit PrivateTableStore(Server& server);

    void update();
    // The store's own list, in reply order.
    const std::vector<std::shared_ptr<Table>>& getPrivateTables() const { return m_tables; }

private:
    void onReceive(const nlohmann::json& reply);

    Server& m_server;
    std::vector<std::shared_ptr<Table>> m_tables;
    std::vector<platform::Subscription> m_subscriptions;
};

}
