#pragma once
#include "platform/events/Event.h"
#include <nlohmann/json.hpp>
#include <memory>
#include <string_view>

namespace pelorax {

class PlayerObject;

// Dispatched by a player object on itself; `player` is always that object.
class ProfileEvent : public platform::Event {
public:
    static constexpr std::string_view PROFILE_UPDATED = "profileevent_messagesupdated";
    static constexpr std::string_view FRIENDS_UPDATED = "profileevent_friendsupdated";
    static constexpr std::string_view ITEM_PURCHASED = "profileevent_itempurchased";
    static constexpr std::string_view MESSAGES_UPDATED = "profileevent_profileupdated";
    // The balance was set or changed on its own, without a profile reply: a bonus, a
    // purchase, a roulette spin. Everything that shows the balance follows it.
    static constexpr std::string_view CHIPS_UPDATED = "profileevent_chipsupdated";

    ProfileEvent(std::string_view type, PlayerObject* who, nlohmann::json payload = nullptr, bool bubbles = true)
        : Event(std::string(type), bubbles)
        , player(who)
        , data(std::move(payload))
    {
    }

    PlayerObject* player;
    nlohmann::json data;
};

}
