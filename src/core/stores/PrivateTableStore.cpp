/*
 * Each friends reply sets off a request for the private tables, and the reply to that request
 * rebuilds the list from scratch. Listeners hear of it through PRIVATETABLES_UPDATED, which goes
 * out once the new list is complete.
 */
#include "core/stores/PrivateTableStore.h"

#include "core/events/GameEvent.h"
#include "core/events/TableEvent.h"
#include "core/model/Table.h"
#include "core/server/ReplyFields.h"
#include "core/server/ReplyLimits.h"
#include "core/server/Server.h"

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
    // Emptied before reading, so a reply with no usable entries leaves an empty list, and the
    // event is still sent.
    m_tables.clear();
    ReplyLimits::eachEntry(R::field(reply, "privateTables"), ReplyLimits::kRows, "tableId", "private tables",
        [this](const nlohmann::json& entry, std::string id) {
            // Tables are made anew for each reply, so a pointer kept from an earlier one no longer
            // belongs to the list.
            auto table = std::make_shared<Table>();
            table->initListedTable(std::move(id), entry, true, R::isSet(entry, "password"),
                R::flag(R::field(entry, "hasPassword")), false);
            m_tables.push_back(std::move(table));
        });
    dispatchEvent(TableEvent(TableEvent::PRIVATETABLES_UPDATED));
}

}
