#pragma once
#include "core/ui/FailureNotice.h"
#include "lobby/tables/TableListHolder.h"
#include "lobby/widgets/ListScrollBar.h"
#include "platform/display/MovieClip.h"

#include <memory>
#include <optional>
#include <vector>

namespace pelorax {

class PrivateRoomMC;
class ShowPrivateRoomDetails;
class Table;

// The private tables of the local player as the private-table store holds them, in a
// scrolling list with a refresh button; a tapped row opens the table's details (one at a
// time) with its Join button. The page's create button opens the create dialog. A page
// that holds the tables lists holds this one as a child.
class PrivatePage : public platform::MovieClip, public TableListHolder {
public:
    PrivatePage();
    ~PrivatePage() override;

    // Called by the list after each rebuild.
    void updateScrollBar() override;
    // Closes an open details pop-up and opens one for this table (a row's tap).
    void previewPrivateRoom(const std::shared_ptr<Table>& table) override;
    void closePreviewPrivateRoom();
    // The page lists private tables only: a public one has no preview here.
    void previewRoomPlayers(const std::shared_ptr<Table>&) override { }
    void closePreviewRoomPlayers() override { closePreviewPrivateRoom(); }
    // Puts the create dialog on top of the stage.
    void openCreateDialog();

    ShowPrivateRoomDetails* getDetails() const { return showPrivateRoomDetails.get(); }
    PrivateRoomMC* getList() const { return m_list.get(); }
    ListScrollBar* getScrollBar() const { return m_scrollBar ? &*m_scrollBar : nullptr; }

private:
    void listenForFailure();

    std::shared_ptr<ShowPrivateRoomDetails> showPrivateRoomDetails;
    std::shared_ptr<PrivateRoomMC> m_list;
    mutable std::optional<ListScrollBar> m_scrollBar;
    std::vector<platform::Subscription> m_subscriptions;
    // A private-tables request that fails while the page is up says so (again after each
    // refresh the player asks for); the rows stay.
    FailureNotice m_failure { "Your private tables" };
};

}
