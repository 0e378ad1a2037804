#pragma once
#include "core/model/ChipAmount.h"
#include "platform/display/MovieClip.h"

#include <memory>
#include <string>
#include <string_view>

namespace pelorax {

class Table;

// One row of the private-table list: name, blinds, seats taken of nine, buy-in range and
// the lock of a table that needs a password to join. A tap hands the table to the page
// that holds the list.
class PrivateRoomRow : public platform::MovieClip {
public:
    explicit PrivateRoomRow(std::shared_ptr<Table> table);
    ~PrivateRoomRow() override;

    const std::shared_ptr<Table>& getTable() const { return table; }

    // Two amounts as short money texts joined by `joiner` ("$500/$1K").
    static std::string moneyPair(const ChipAmount& first, const ChipAmount& second, std::string_view joiner = "/");

private:
    void onTap();

    std::shared_ptr<Table> table;
    platform::Subscription m_tap;
};

}
