/*
 * Turns each table-players reply into a fresh column of rows and then has the preview around it
 * update its scroll bar. It sends no request itself, so it has to exist before its owner asks for
 * the players.
 */
#include "lobby/tables/NameStrips.h"

#include "core/Game.h"
#include "core/events/TableEvent.h"
#include "core/server/ReplyFields.h"
#include "core/server/ReplyLimits.h"
#include "core/server/Server.h"
#include "lobby/tables/NameStrip.h"
#include "lobby/tables/RoomPlayers.h"
#include "lobby/widgets/LobbyPage.h"

namespace pelorax {

using R = ReplyFields;

NameStrips::NameStrips()
{
    if (auto* game = Game::getInstance())
        m_players = game->getServer().on<TableEvent>(TableEvent::RECEIVE_TABLE_PLAYERS, [this](TableEvent& e) { onPlayers(e); });
    // Leaving the stage drops the reply subscription, so a late reply no longer rebuilds the rows.
    m_removed = LobbyPage::followStage(*this, {}, [this] { m_players.reset(); });
}

NameStrips::~NameStrips() = default;

void NameStrips::onPlayers(TableEvent& e)
{
    // Each reply is the whole list: the rows of an earlier one go.
    for (auto& row : m_rows)
        removeChild(row.get());
    m_rows.clear();
    ReplyLimits::eachEntry(R::field(e.data, "players"), ReplyLimits::kRows, "playerId", "table players",
        [this](const nlohmann::json& player, std::string id) {
            // Chips that can't be read as an amount show as 0, and the row still appears.
            auto row = std::make_shared<NameStrip>(ReplyLimits::text(R::field(player, "name")),
                chipAmountFromJson(R::field(player, "chips")).value_or(0), std::move(id));
            // The offset is taken before the row is stored, so the first row stands at 0 and the
            // third at 82.
            row->setY(kRowSpacing * double(m_rows.size()));
            m_rows.push_back(row);
            addChild(row);
        });
    if (auto* preview = dynamic_cast<RoomPlayers*>(parent()))
        preview->updateScrollBar();
}

}
