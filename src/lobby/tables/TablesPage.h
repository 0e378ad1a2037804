#pragma once
#include "lobby/tables/TableListHolder.h"
#include "lobby/widgets/LobbyPage.h"

#include <memory>
#include <vector>

namespace pelorax {

class ListScrollBar;
class PrivatePage;
class RoomPlayers;
class TableList;

// The lobby's page of live tables: the public or the VIP list (each shown list made anew)
// with its scroll bar, and beside it the preview of the table last tapped; or, on the
// third tab, the player's private tables page (also made anew each time) with its own
// list, details and create dialog. A tab switch closes any open preview or details. The
// lobby holds it as a child, under the mini profile card that a player row of the preview
// opens; its close asks the lobby to take it away.
class TablesPage : public LobbyPage, public TableListHolder {
public:
    enum class Kind { Public, VIP, Private };
    // Where the preview stands on the page.
    static constexpr double kPreviewX = 620;
    static constexpr double kPreviewY = 150;
    // Where the private tables page stands on the page, in the middle of its panel.
    static constexpr double kPrivateX = 185;
    static constexpr double kPrivateY = 200;

    TablesPage();
    ~TablesPage() override;

    // Replaces what the page shows by a new list of that kind, which asks at once with its
    // default filter, or by a new private tables page.
    void showList(Kind kind);
    Kind shownKind() const { return m_kind; }
    // The shown public or VIP list; none while the private tables show.
    const std::shared_ptr<TableList>& list() const { return m_list; }
    // The shown private tables page; none while a public or VIP list shows.
    const std::shared_ptr<PrivatePage>& privatePage() const { return m_private; }
    const std::shared_ptr<RoomPlayers>& preview() const { return m_preview; }
    const ListScrollBar& scrollBar() const { return *m_scrollBar; }

    void updateScrollBar() override;
    // Opens the preview of the table, closing an open one first.
    void previewRoomPlayers(const std::shared_ptr<Table>& table) override;
    // Opens the private table's details on the private tables page, showing that page
    // first if another tab shows.
    void previewPrivateRoom(const std::shared_ptr<Table>& table) override;
    void closePreviewRoomPlayers() override;

protected:
    void onClose() override;

private:
    void markTabs();
    // Takes away the shown list or private page, with any preview or details it opened.
    void clearShown();

    Kind m_kind { Kind::Public };
    std::shared_ptr<TableList> m_list;
    std::shared_ptr<PrivatePage> m_private;
    std::shared_ptr<RoomPlayers> m_preview;
    std::unique_ptr<ListScrollBar> m_scrollBar;
    std::shared_ptr<platform::DisplayObject> m_previewHint;
    std::vector<platform::Subscription> m_subscriptions;
};

}
