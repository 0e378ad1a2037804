#pragma once
#include "platform/display/MovieClip.h"

#include <memory>
#include <vector>

namespace pelorax {

class Table;

// The details of one private table: name, blinds and buy-in range (refreshed whenever the
// table announces new information while the pop-up is on the stage), a Join button that
// leaves the pop-up open, and a close button that asks the page to close it.
class ShowPrivateRoomDetails : public platform::MovieClip {
public:
    explicit ShowPrivateRoomDetails(std::shared_ptr<Table> table);
    ~ShowPrivateRoomDetails() override;

    const std::shared_ptr<Table>& getTable() const { return table; }

private:
    void showTexts();

    std::shared_ptr<Table> table;
    platform::Subscription m_info;
    std::vector<platform::Subscription> m_subscriptions;
};

}
