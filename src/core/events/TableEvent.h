/*
 * Carries table lists and table details as JSON in `data`, and the reporting Table in `table`
 * where there is one. A listener must test `table` for null first, since the constructor leaves it
 * empty by default.
 */
#pragma once
#include "platform/events/Event.h"
#include <nlohmann/json.hpp>
#include <memory>
#include <string_view>

namespace pelorax {

class Table;

// Table lists and table information. `table` is set when a Table reports itself.
class TableEvent : public platform::Event {
public:
    static constexpr std::string_view RECEIVE_TABLE_DATA_HOLDEM = "tableevent_receive_table_data_holdem";
    static constexpr std::string_view RECEIVE_TABLE_DATA_VIP = "tableevent_receive_table_data_vip";
    static constexpr std::string_view RECEIVE_TABLE_PLAYERS = "tableevent_table_players";
    static constexpr std::string_view TABLEINFO_RECEIVED = "tableevent_tableinfo_received";
    static constexpr std::string_view PRIVATETABLES_UPDATED = "tableevent_privatetables_updated";
    static constexpr std::string_view RECEIVE_TABLE_DATA = "tableevent_receive_table_data";
    static constexpr std::string_view RECEIVE_TABLE_DATA_FAIL = "tableevent_receive_table_data_fail";

    // `source` stands before `bubbles`: a sender without a Table passes nullptr for it to switch
    // the bubbling off.
    TableEvent(std::string_view type, nlohmann::json payload = nullptr, std::shared_ptr<Table> source = nullptr, bool bubbles = true)
        : Event(std::string(type), bubbles)
        , data(std::move(payload))
        , table(std::move(source))
    {
    }

    nlohmann::json data;
    std::shared_ptr<Table> table;
};

}
