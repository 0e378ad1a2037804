#pragma once
#include "platform/events/EventDispatcher.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pelorax {

class Server;

// The names and descriptions of the achievements, by achievement id, fetched at every
// login. An id a later reply leaves out keeps what it had.
class AchievementList : public platform::EventDispatcher {
public:
    explicit AchievementList(Server& server);

    void update();
    std::optional<std::string> getName(int achievementId) const;
    std::optional<std::string> getDescription(int achievementId) const;

private:
    struct Texts {
        std::string name;
        std::string description;
    };
    void onReceive(const nlohmann::json& reply);

    Server& m_server;
    std::map<int, Texts> m_achievements;
    std::vector<platform::Subscription> m_subscriptions;
};

}
