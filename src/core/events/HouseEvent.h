/*
 * Carries what happens on the table channel: the type says what, `data` holds the JSON details and
 * `table` the Table object where the event has one. Both extras default to null, so a listener
 * checks the one it reads. The event shares ownership of the Table, which therefore stays alive
 * while the event exists.
 */
#pragma once
#include "platform/events/Event.h"
#include <nlohmann/json.hpp>
#include <memory>
#include <string_view>

namespace pelorax {

// A forward declaration is enough, as shared_ptr can hold an incomplete type; code that uses the
// Table includes its header.
class Table;

// The table channel and the hand, on the server link. `table` is set for the
// joining and joined events, whose payload is the Table itself.
class HouseEvent : public platform::Event {
public:
    static constexpr std::string_view PONG = "houseevent_pong_received";
    static constexpr std::string_view DISCONNECTED = "houseevent_disconnected";
    // The table link closed without the client asking; data {reason}.
    static constexpr std::string_view CONNECTION_LOST = "houseevent_connection_lost";
    // Sent with `table` filled in, as is TABLE_JOINED; take the Table from there, not from `data`.
    static constexpr std::string_view TABLE_JOINING = "table_joining";
    static constexpr std::string_view TABLE_JOINED = "table_joined";
    static constexpr std::string_view TABLE_RECEIVED = "table_received";
    static constexpr std::string_view TABLE_LEFT = "table_left";
    static constexpr std::string_view TABLE_DESTROYED = "table_destroyed";
    static constexpr std::string_view TABLE_SITDOWN = "table_sitdown";
    static constexpr std::string_view TABLE_UNABLETOSIT = "table_unablesitdown";
    static constexpr std::string_view TABLE_STANDUP = "table_standup";
    static constexpr std::string_view GAMEROUND_NEW = "action_newgameround";
    static constexpr std::string_view GAMEROUND_COMPLETED = "action_completedgameround";
    static constexpr std::string_view GAMEROUND_WINNERS = "action_gameroundwinners";
    static constexpr std::string_view GAMEROUND_WINNER = "action_gameroundwinner";
    static constexpr std::string_view BETTINGROUND_NEW = "action_newbettinground";
    static constexpr std::string_view BETTINGROUND_COMPLETED = "action_completedbettinground";
    static constexpr std::string_view GAMEROUND_HAND_DEALT = "action_handdealt";
    static constexpr std::string_view GAMEROUND_FLOP_DEALT = "action_flopdealt";
    static constexpr std::string_view GAMEROUND_TURN_DEALT = "action_turndealt";
    static constexpr std::string_view GAMEROUND_RIVER_DEALT = "action_riverdealt";
    static constexpr std::string_view GAMEROUND_HAND_SHOWN = "action_handshown";
    static constexpr std::string_view PLAYER_WAITING = "waiting_player";
    static constexpr std::string_view PLAYER_ACTION = "action_player";

    // `joined` comes before `bubbles`, so a sender that only wants to stop the bubbling must still
    // pass a null Table.
    HouseEvent(std::string_view type, nlohmann::json payload = nullptr, std::shared_ptr<Table> joined = nullptr, bool bubbles = true)
        : Event(std::string(type), bubbles)
        , data(std::move(payload))
        , table(std::move(joined))
    {
    }

    nlohmann::json data;
    std::shared_ptr<Table> table;
};

}
