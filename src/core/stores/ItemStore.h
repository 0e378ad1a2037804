#pragma once
#include "core/model/ChipAmount.h"
#include "platform/events/EventDispatcher.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <vector>

namespace pelorax {

class Server;

// The wealth items' prices in chips and unlock levels by item id, fetched at every login.
// Each reply replaces the whole catalogue.
class ItemStore : public platform::EventDispatcher {
public:
    explicit ItemStore(Server& server);

    void update();
    std::optional<ChipAmount> getPriceCurrent(int itemId) const;
    std::optional<int> getUnlock(int itemId) const;

private:
    struct Item {
        std::optional<ChipAmount> price;
        std::optional<int> unlockLevel;
    };
    void onReceive(const nlohmann::json& reply);

    Server& m_server;
    std::map<int, Item> m_items;
    std::vector<platform::Subscription> m_subscriptions;
};

}
