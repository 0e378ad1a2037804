/*
 * Keeps table rows in step with the server by polling. A timer tick or an outside call goes
 * through update, which stores the filter and sends the request by way of the subclass; the answer
 * arrives separately as an event and replaces the rows. The reply subscription begins in the
 * constructor and the timer at the first showing, and both end when the list leaves the stage.
 */
#include "lobby/tables/TableList.h"

#include "core/Game.h"
#include "core/events/TableEvent.h"
#include "core/model/Table.h"
#include "core/server/ReplyFields.h"
#include "core/server/ReplyLimits.h"
#include "core/server/Server.h"
#include "core/stores/ReplyNumbers.h"
#include "lobby/tables/GradientBG.h"
#include "lobby/tables/TableListHolder.h"
#include "lobby/widgets/LobbyPage.h"

#include <nlohmann/json.hpp>

namespace pelorax {

using R = ReplyFields;

// No request goes out from here: sendRequest is pure virtual and cannot be called until the
// derived class is built.
TableList::TableList(std::string_view replyType, bool isEmpty, bool isFull)
    : m_isEmpty(isEmpty)
    , m_isFull(isFull)
{
    if (auto* game = Game::getInstance())
        m_reply = game->getServer().on<TableEvent>(replyType, [this](TableEvent& e) { onReply(e); });
    m_failure.listen({ replyType });
    m_lifecycle = LobbyPage::followStage(*this, [this] { onAddedToStage(); }, [this] { onRemovedFromStage(); });
}

TableList::~TableList() = default;

void TableList::update(bool empty, bool full, ChipAmount minStake)
{
    m_isEmpty = empty;
    m_isFull = full;
    m_selectedMinStake = std::move(minStake);
    // Restarting gives a full 90 s from this request, whether it came from a tick or from a filter
    // change. Before the first showing there is no timer, and only the request is sent.
    if (isRefreshing()) {
        m_tablesTimer->reset();
        m_tablesTimer->start();
    }
    if (auto* game = Game::getInstance())
        sendRequest(game->getServer(), m_isEmpty, m_isFull, toDecimalString(m_selectedMinStake));
}

void TableList::onAddedToStage()
{
    // Shown once: a list that was taken off the stage is not shown again.
    if (m_tablesTimer)
        return;
    m_tablesTimer = std::make_unique<platform::Timer>(kRefreshMillis);
    m_tick = m_tablesTimer->addEventListener(platform::TimerEvent::TIMER,
        [this](platform::Event&) { update(m_isEmpty, m_isFull, m_selectedMinStake); });
    m_tablesTimer->start();
}

void TableList::onRemovedFromStage()
{
    // The timer is stopped but not destroyed, because its presence is what makes a later
    // onAddedToStage return early.
    if (m_tablesTimer)
        m_tablesTimer->stop();
    m_tick.reset();
    m_reply.reset();
    m_failure.stop();
}

void TableList::onReply(TableEvent& e)
{
    for (auto& row : m_activeTables)
        removeChild(row.get());
    m_activeTables.clear();
    // A row per table, for no more tables than a list can show at once.
    ReplyLimits::eachEntry(e.data, ReplyLimits::kRows, "tableId", "tables", [this](const nlohmann::json& element, std::string id) {
        auto table = std::make_shared<Table>();
        table->initListedTable(std::move(id), element, false, false, false, rowIsVip(element));
        auto row = std::make_shared<GradientBG>(std::move(table));
        // The row count before the push is the new row's index, so the first row stands at 0 and
        // the third at 2 * 41 = 82.
        row->setY(kRowSpacing * double(m_activeTables.size()));
        m_activeTables.push_back(row);
        addChild(row);
    });
    // This comes after the last row is added, since the scroll bar measures the list's full
    // height.
    if (auto* holder = dynamic_cast<TableListHolder*>(parent()))
        holder->updateScrollBar();
}

}
