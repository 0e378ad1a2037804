#pragma once
#include <memory>

namespace pelorax {

class Table;

// What a table list and its rows call on the page that holds the list (the list's parent):
// the scroll bar after each rebuild, the preview of a tapped public or private table, and
// the preview's own close after Join.
class TableListHolder {
public:
    virtual ~TableListHolder() = default;

    virtual void updateScrollBar() = 0;
    virtual void previewRoomPlayers(const std::shared_ptr<Table>& table) = 0;
    virtual void previewPrivateRoom(const std::shared_ptr<Table>& table) = 0;
    virtual void closePreviewRoomPlayers() = 0;
};

}
