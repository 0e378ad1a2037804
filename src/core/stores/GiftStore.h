#pragma once
#include "core/model/ChipAmount.h"
#include "platform/events/EventDispatcher.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pelorax {

class Server;

// The gifts of the table's gift shop by gift id: name, default price and current price
// in chips, fetched at every login. Each reply replaces the whole catalogue.
class GiftStore : public platform::EventDispatcher {
public:
    explicit GiftStore(Server& server);

    void update();
    std::optional<std::string> getName(int giftId) const;
    std::optional<ChipAmount> getPriceDefault(int giftId) const;
    std::optional<ChipAmount> getPriceCurrent(int giftId) const;

private:
    struct Gift {
        std::string name;
        std::optional<ChipAmount> defaultPrice;
        std::optional<ChipAmount> price;
    };
    void onReceive(const nlohmann::json& reply);
    const Gift* find(int giftId) const;

    Server& m_server;
    std::map<int, Gift> m_gifts;
    std::vector<platform::Subscription> m_subscriptions;
};

}
