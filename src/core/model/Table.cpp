/*
 * Holds a table's stakes as text, refreshes them from table-info replies and runs the join with
 * its fallback. The init methods fill the fields, and initIncompleteTable also subscribes to the
 * replies that onTableInfo matches by id. join() keeps a subscription and a liveness guard for the
 * request in flight, and endJoin() drops both together, so a finished wait cannot create a table
 * later.
 */
#include "core/model/Table.h"

#include "core/Game.h"
#include "core/events/GameEvent.h"
#include "core/events/TableEvent.h"
#include "core/server/ReplyFields.h"
#include "core/server/ReplyLimits.h"
#include "core/server/Server.h"
#include "core/stores/ReplyNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pelorax {

using R = ReplyFields;

namespace {

// Turns a reported count into 0 to 9: NaN, infinity and negatives give 0, 3.7 gives 3 and 12 gives
// 9. The cap comes before the cast because converting a double outside int's range is undefined.
int cappedPlayers(double count)
{
    if (!std::isfinite(count) || count < 0)
        return 0;
    return static_cast<int>(std::min(count, static_cast<double>(Table::kMaxPlayers)));
}

double number(const std::string& text) { return text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr); }

ChipAmount amount(const std::string& text) { return parseChipAmount(text).value_or(ChipAmount(0)); }

Server* server()
{
    auto* game = Game::getInstance();
    return game ? &game->getServer() : nullptr;
}

}

// The text parameters sit side by side in an order unlike that of the fields, so swapped arguments
// still compile. The big blind goes to maxBlindS and the small blind to minBlindS.
void Table::initCompleteTable(std::string id, std::string bigBlind, std::string maxBuyIn, std::string minBuyIn,
    std::string tableName, double players, std::string smallBlind, bool privateTable, bool password,
    bool sitPassword, bool vip)
{
    tableId = std::move(id);
    maxBlindS = std::move(bigBlind);
    maxBuyInS = std::move(maxBuyIn);
    minBuyInS = std::move(minBuyIn);
    name = std::move(tableName);
    numPlayers = cappedPlayers(players);
    minBlindS = std::move(smallBlind);
    isPrivate = privateTable;
    hasPassword = password;
    hasSitPassword = sitPassword;
    m_vip = vip;
}

void Table::initListedTable(std::string id, const nlohmann::json& entry, bool privateTable, bool password,
    bool sitPassword, bool vip)
{
    using L = ReplyLimits;
    initCompleteTable(std::move(id), L::text(R::field(entry, "bigBlind")), L::text(R::field(entry, "maxBuyIn")),
        L::text(R::field(entry, "minBuyIn")), L::text(R::field(entry, "name")),
        ReplyNumbers::real(R::field(entry, "numPlayers")).value_or(0), L::text(R::field(entry, "smallBlind")), privateTable,
        password, sitPassword, vip);
}

void Table::initIncompleteTable(std::string id, bool privateTable)
{
    tableId = std::move(id);
    isPrivate = privateTable;
    minBlindS = maxBlindS = minBuyInS = maxBuyInS = "0";
    // Dropping earlier subscriptions first keeps a repeated call from handling each reply twice.
    m_infoSubscriptions.clear();
    if (auto* s = server()) {
        // Both reply types are followed whatever the table's privacy; onTableInfo picks out its
        // own replies by id.
        for (auto type : { GameEvent::RECEIVE_TABLEINFO_PRIVATE, GameEvent::RECEIVE_TABLEINFO_PUBLIC })
            m_infoSubscriptions.push_back(s->on<GameEvent>(type, [this](GameEvent& e) { onTableInfo(e); }));
    }
}

void Table::onTableInfo(GameEvent& event)
{
    const auto& reply = event.data;
    if (!R::has(reply, "tableId") || R::text(R::field(reply, "tableId")) != tableId)
        return;
    minBlindS = R::text(R::field(reply, "smallBlind"));
    maxBlindS = R::text(R::field(reply, "bigBlind"));
    minBuyInS = R::text(R::field(reply, "minBuyIn"));
    maxBuyInS = R::text(R::field(reply, "maxBuyIn"));
    const auto& players = R::field(reply, "numPlayers");
    // The count may come as a JSON number or as text, so 5 and "5" both give 5.
    numPlayers = cappedPlayers(players.is_number() ? players.get<double>() : number(R::text(players)));
    hasPassword = R::isSet(reply, "password");
    // Keeps the table alive while its listeners hear about it.
    auto self = weak_from_this().lock();
    // Sent after the fields are stored, so listeners read the new stakes from the table.
    dispatchEvent(TableEvent(TableEvent::TABLEINFO_RECEIVED, nullptr, self));
}

void Table::update()
{
    auto* s = server();
    if (!s)
        return;
    if (isPrivate)
        s->getPrivateTableInfo(tableId);
    else
        s->getPublicTableInfo(tableId);
}

void Table::join()
{
    auto* s = server();
    if (!s)
        return;
    if (isPrivate) {
        s->joinPrivateTable(*this);
        return;
    }
    if (tableId.empty()) {
        s->createPublicTable(minBlindS, m_vip);
        return;
    }
    // Whatever ends the finding (this join's answer or another's) ends the wait for this
    // join; only the refusal of this very request makes a new table.
    endJoin();
    m_joinSubscription = s->on<GameEvent>(GameEvent::TABLE_FOUND, [this](GameEvent&) { endJoin(); });
    // The guard ties the refusal to this wait. If TABLE_FOUND arrives first, endJoin renews
    // m_joinPending and a later refusal does nothing; if the refusal comes first, the wait ends
    // and a public table is requested. The server is looked up again because the answer comes
    // later.
    s->joinTable(tableId, m_joinPending.guard([this] {
        endJoin();
        if (auto* link = server())
            link->createPublicTable(minBlindS, m_vip);
    }));
}

void Table::endJoin()
{
    m_joinSubscription.reset();
    m_joinPending.renew();
}

// A double cannot hold every whole number above 2^53: "9007199254740993" reads as
// 9007199254740992.
double Table::minBlind() const { return number(minBlindS); }
double Table::maxBlind() const { return number(maxBlindS); }
double Table::minBuyIn() const { return number(minBuyInS); }
double Table::maxBuyIn() const { return number(maxBuyInS); }
ChipAmount Table::minBlindBI() const { return amount(minBlindS); }
ChipAmount Table::maxBlindBI() const { return amount(maxBlindS); }
ChipAmount Table::minBuyInBI() const { return amount(minBuyInS); }
ChipAmount Table::maxBuyInBI() const { return amount(maxBuyInS); }

}
