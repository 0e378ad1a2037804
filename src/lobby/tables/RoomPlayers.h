#pragma once
#include "core/ui/FailureNotice.h"
#include "platform/display/MovieClip.h"

#include <memory>
#include <vector>

namespace pelorax {

class ListScrollBar;
class NameStrips;
class Table;

// The preview of a public or VIP table before joining it: its name, its own player count,
// a scrolling list of the players seated there with their chips, and Join, which joins
// the table and has the page that holds the preview close it.
class RoomPlayers : public platform::MovieClip {
public:
    explicit RoomPlayers(std::shared_ptr<Table> table);
    ~RoomPlayers() override;

    // Called by the player list after each rebuild.
    void updateScrollBar();

    const std::shared_ptr<Table>& table() const { return m_table; }
    const std::shared_ptr<NameStrips>& nameStrips() const { return m_nameStrips; }
    const ListScrollBar& scrollBar() const { return *m_scrollBar; }

private:
    void onJoin();
    void onClose();

    std::shared_ptr<Table> m_table;
    std::shared_ptr<NameStrips> m_nameStrips;
    std::unique_ptr<ListScrollBar> m_scrollBar;
    std::vector<platform::Subscription> m_subscriptions;
    // A players request that fails says so; title, count and Join still work.
    FailureNotice m_failure { "The table's players" };
};

}
