#pragma once
#include "lobby/LobbyPage.h"
#include "lobby/TableListHolder.h"

#include <memory>
#include <vector>

namespace pelorax {

class ListScrollBar;
class RoomPlayers;
class TableList;

// The lobby's page of live tables: the public or the VIP list (two tabs, each shown
// list made anew) with its scroll bar, and beside it the preview of the table last
// tapped. The lobby holds it as a child, under the mini profile card that a player row
// of the preview opens; its close asks the lobby to take it away.
class TablesPage : public LobbyPage, public TableListHolder {
public:
    enum class Kind { Public, VIP };
    // Where the preview stands on the page.
    static constexpr double kPreviewX = 620;
    static constexpr double kPreviewY = 150;

    TablesPage();
    ~TablesPage() override;

    // Replaces the shown list by a new one of that kind, which asks at once with its
    // default filter.
    void showList(Kind kind);
    Kind shownKind() const { return m_kind; }
    const std::shared_ptr<TableList>& list() const { return m_list; }
    const std::shared_ptr<RoomPlayers>& preview() const { return m_preview; }
    const ListScrollBar& scrollBar() const { return *m_scrollBar; }

    void updateScrollBar() override;
    // Opens the preview of the table, closing an open one first.
    void previewRoomPlayers(const std::shared_ptr<Table>& table) override;
    // This page lists no private tables yet: nothing to open.
    void previewPrivateRoom(const std::shared_ptr<Table>& table) override;
    void closePreviewRoomPlayers() override;

protected:
    void onClose() override;

private:
    void markTabs();

    Kind m_kind { Kind::Public };
    std::shared_ptr<TableList> m_list;
    std::shared_ptr<RoomPlayers> m_preview;
    std::unique_ptr<ListScrollBar> m_scrollBar;
    std::shared_ptr<platform::DisplayObject> m_previewHint;
    std::vector<platform::Subscription> m_subscriptions;
};

}
