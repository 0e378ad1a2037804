#include "core/stores/PrivateTableStore.h"

#include "core/events/GameEvent.h"
#include "core/events/TableEvent.h"
#include "core/model/Table.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "core/stores/ReplyNumbers.h"

namespace pelorax {

using R = ReplyFields;

PrivateTableStore::PrivateTableStore(Server& server)
    : m_server(server)
{
    m_subscriptions.push_back(
        m_server.addEventListener(GameEvent::RECEIVE_FRIENDS, [this](platform::Event&) { update(); }));
    m_subscriptions.push_back(m_server.on<GameEvent>(GameEvent::RECEIVE_PRIVATETABLES,
        [this](GameEvent& e) { onReceive(e.data); }));
}

void PrivateTableStore::update() { m_server.updatePrivateTables(); }

void PrivateTableStore::onReceive(const nlohmann::json& reply)
{
    m_tables.clear();
    const auto& list = R::field(reply, "privateTables");
    if (list.is_array()) {
        for (const auto& entry : list) {
            if (!entry.is_object())
                continue;
            auto table = std::make_shared<Table>();
            table->initCompleteTable(R::text(R::field(entry, "tableId")), R::text(R::field(entry, "bigBlind")),
                R::text(R::field(entry, "maxBuyIn")), R::text(R::field(entry, "minBuyIn")),
                R::text(R::field(entry, "name")), ReplyNumbers::real(R::field(entry, "numPlayers")).value_or(0),
                R::text(R::field(entry, "smallBlind")), true, R::isSet(entry, "password"),
                R::flag(R::field(entry, "hasPassword")), false);
            m_tables.push_back(std::move(table));
        }
    }
    dispatchEvent(TableEvent(TableEvent::PRIVATETABLES_UPDATED));
}

}
