/*
 * Previews one table and its seated players. The constructor puts the player list and its scroll
 * bar in place, starts listening for failures and only then asks the server for the players. The
 * reply goes straight to the list, which rebuilds its rows and calls updateScrollBar here. Join
 * and close both leave the removal of the preview to the page that holds it.
 */
#include "lobby/tables/RoomPlayers.h"

#include "core/Game.h"
#include "core/events/RequestFailedEvent.h"
#include "core/events/TableEvent.h"
#include "core/model/Table.h"
#include "core/server/Server.h"
#include "core/ui/UIHelpers.h"
#include "lobby/tables/NameStrips.h"
#include "lobby/tables/TableListHolder.h"
#include "lobby/widgets/ListScrollBar.h"
#include "lobby/widgets/LobbyPage.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace pelorax {

// The table must not be null, as its name and player count are read right here.
RoomPlayers::RoomPlayers(std::shared_ptr<Table> table)
    : MovieClip("RoomPlayers")
    , m_table(std::move(table))
{
    stop();
    auto joinBtn = getChildByName<platform::DisplayObjectContainer>("joinBtn");
    if (joinBtn) {
        if (auto spectate = joinBtn->getChildByName("spectateText"))
            spectate->setVisible(false);
        if (auto join = joinBtn->getChildByName("joinText"))
            join->setVisible(true);
        m_subscriptions.push_back(joinBtn->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onJoin(); }));
    }
    if (auto close = getChildByName("closeBtn"))
        m_subscriptions.push_back(close->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onClose(); }));
    if (auto title = getChildByName<platform::TextField>("roomTitle"))
        UIHelpers::fitTextOrCut(*title, m_table->name);
    // This count comes from the table itself, not from the reply, so it can differ from the number
    // of rows below it.
    if (auto players = getChildByName<platform::TextField>("playersTxt"))
        UIHelpers::fitText(*players, std::to_string(m_table->numPlayers) + " Players");

    // The list lies just above the window that masks it; it listens before the request
    // goes out.
    m_nameStrips = std::make_shared<NameStrips>();
    m_nameStrips->setName("nameStrips");
    auto window = getChildByName("maskWindow");
    if (window) {
        // One place above the window's own index: with the window at 3 the list goes in at 4. It
        // also takes the window's position, so its first row starts at the window's top.
        addChildAt(m_nameStrips, getChildIndex(window.get()) + 1);
        m_nameStrips->setPosition(window->x(), window->y());
    } else {
        addChild(m_nameStrips);
    }
    // The scroll bar has to exist before the request goes out, because a reply makes the list call
    // updateScrollBar, which uses it unchecked.
    m_scrollBar = std::make_unique<ListScrollBar>(*this);
    for (auto& s : LobbyPage::followStage(
             *this, [this] { m_scrollBar->prepare(m_nameStrips); }, [this] { m_failure.stop(); }))
        m_subscriptions.push_back(std::move(s));

    // The failure event is shared by all players requests, so the subject is compared with this
    // table's id and a failure for another table shows nothing here.
    m_failure.listen({ TableEvent::RECEIVE_TABLE_PLAYERS }, [this](RequestFailedEvent& e) {
        if (e.subject == m_table->tableId)
            m_failure.show();
    });
    // A table without an id sends no request; the preview still opens with its title and count.
    if (!m_table->tableId.empty())
        if (auto* game = Game::getInstance())
            game->getServer().getTablePlayers(m_table->tableId);
}

RoomPlayers::~RoomPlayers() = default;

void RoomPlayers::updateScrollBar() { m_scrollBar->updateScrollBar(); }

void RoomPlayers::onJoin()
{
    // The table may outlive the preview that the holder closes.
    auto table = m_table;
    table->join();
    // Closing comes after the join because the holder may drop the last reference to this preview.
    // Nothing may use its members after this call.
    if (auto* holder = dynamic_cast<TableListHolder*>(parent()))
        holder->closePreviewRoomPlayers();
}

void RoomPlayers::onClose()
{
    // Without a holder as its parent the preview stays as it is.
    if (auto* holder = dynamic_cast<TableListHolder*>(parent()))
        holder->closePreviewRoomPlayers();
}

}
