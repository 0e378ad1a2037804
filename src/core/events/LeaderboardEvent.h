#pragma once
#include "platform/events/Event.h"
#include <memory>
#include <string_view>

namespace pelorax {

// Dispatched by the leaderboard store on itself after it stored a leaderboard.
class LeaderboardEvent : public platform::Event {
public:
    static constexpr std::string_view FRIENDS_UPDATED = "leaderboardevent_friendsupdated";
    static constexpr std::string_view GLOBAL_UPDATED = "leaderboardevent_globalupdated";
    static constexpr std::string_view COUNTRY_UPDATED = "leaderboardevent_countryupdated";

    LeaderboardEvent(std::string_view type, bool bubbles = true)
        : Event(std::string(type), bubbles)
    {
    }
};

}
