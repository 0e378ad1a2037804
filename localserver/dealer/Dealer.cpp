/*
 * Keeps one broker link going and hands what arrives on it to the tables: a message's routing key
 * is a table id, which finds or creates the HostedTable that handles the body, and the table's
 * answers leave through publish(). connect() runs as a chain of callbacks: the queue is declared,
 * the known tables are bound to it, and the dealer counts as ready once consuming is confirmed.
 * When the link ends, onConnectionClosed() drops the connection, channel and queue name and
 * schedules the next connect(), while m_known and m_tables survive so that the tables keep their
 * hands. Dealer itself forwards to Impl.
 */
#include "localserver/dealer/Dealer.h"

#include "localserver/dealer/HostedTable.h"

#include "platform/log/Log.h"
#include "platform/net/AmqpConnection.h"
#include "platform/time/Random.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace localserver {

namespace {

constexpr const char* kClientExchange = "poker.gametable.client";
constexpr const char* kServerExchange = "poker.gametable.server";
// No table message comes anywhere near this; a larger body is dropped unread.
constexpr std::size_t kMaxBody = 64 * 1024;

}

class Dealer::Impl {
public:
    Impl(Dealer& owner, platform::Loop& loop, Bank& bank, Options options)
        : m_owner(owner)
        , m_loop(loop)
        , m_bank(bank)
        , m_options(std::move(options))
    {
        // Each table is given this function when it is made, so the default has to be in place
        // before the first message arrives.
        if (!m_options.random)
            m_options.random = [] { return platform::Random::uniform(); };
        m_timing.roundDelayMs = m_options.roundDelayMs;
        m_timing.botDelayMs = m_options.botDelayMs;
        m_timing.actionTimeoutMs = m_options.actionTimeoutMs;
        m_timing.showdownDelayMs = m_options.showdownDelayMs;
        m_timing.dealCardMs = m_options.dealCardMs;
        m_timing.streetDelayMs = m_options.streetDelayMs;
        m_timing.idleTimeoutMs = m_options.idleTimeoutMs;
        m_timing.botSeats = m_options.botSeats;
        m_timing.freeSeats = m_options.freeSeats;
        // Registered before the first connect(), so the log knows the password before any
        // connection text is written to it.
        platform::Log::addSecret(m_options.password);
    }

    ~Impl() { stop(); }

    void start()
    {
        // A second start() changes nothing; without this check it would open another connection
        // over the one in use.
        if (m_running)
            return;
        m_running = true;
        m_retryMs = m_options.reconnectDelayMs;
        connect();
    }

    void stop()
    {
        // Cleared before anything is closed, because the reconnect path looks at this flag to
        // decide whether to dial again.
        m_running = false;
        m_reconnect.cancel();
        closeTables();
        m_scan.cancel();
        m_ready = false;
        if (m_connection) {
            // The member is emptied and the callbacks are removed before close(), so a deliberate
            // stop neither schedules a reconnect nor reports onClosed to the owner.
            auto connection = std::move(m_connection);
            connection->onClosed = nullptr;
            if (m_channel)
                m_channel->onClosed = nullptr;
            connection->close();
        }
        m_channel.reset();
    }

    bool ready() const { return m_ready; }

private:
    void connect()
    {
        platform::AmqpConnection::Params params { m_options.host, m_options.port, m_options.vhost, m_options.user,
            m_options.password };
        // A server process may sit idle for long: its heartbeats keep the broker from
        // closing the link for silence.
        params.sendHeartbeats = true;
        m_connection = platform::AmqpConnection::create(std::move(params), m_loop);
        m_connection->onClosed = [this](const std::string& reason) { onConnectionClosed(reason); };
        m_channel = m_connection->openChannel();
        // A channel that closes alone leaves a link that hears nothing, so the whole connection is
        // given up with it. If closing the connection already led to onConnectionClosed(), the
        // second call finds m_connection empty and returns.
        m_channel->onClosed = [this](const std::string& reason) {
            if (m_connection)
                m_connection->close();
            onConnectionClosed("the channel closed: " + reason);
        };
        // Direct exchanges deliver on an exact match of routing key and binding key, which is why
        // each table id needs a binding of its own.
        for (const char* exchange : { kClientExchange, kServerExchange })
            m_channel->declareExchange(exchange, "direct", {});
        platform::AmqpChannel::QueueOptions queue;
        // An exclusive queue ends with its connection, so each reconnect gets a new one, and
        // m_queue must be set from this callback before anything is bound.
        queue.exclusive = true;
        queue.autoDelete = true;
        m_channel->declareQueue("", queue, [this](const std::string& name) {
            m_queue = name;
            // A new queue after a lost link: every table known so far is bound to it again.
            for (const auto& [id, table] : m_known)
                m_channel->bindQueue(m_queue, kServerExchange, id);
            bindTables();
            m_channel->consume(m_queue, "", [this](platform::AmqpMessage& message) { onMessage(message); },
                [this](const std::string&) {
                    // The wait is reset here and not when the link opens: a broker that accepts
                    // the connection but fails before consuming still meets growing pauses.
                    m_ready = true;
                    m_retryMs = m_options.reconnectDelayMs;
                    platform::Log::info("dealer: listening for table messages");
                    if (m_owner.onReady)
                        m_owner.onReady();
                });
            scheduleScan();
        });
        m_connection->connect();
    }

    void closeTables()
    {
        // A table's last messages still go out while the connection lives.
        auto tables = std::move(m_tables);
        // The map is empty before the first table closes, so nothing reached from close() can find
        // a table that is ending.
        m_tables.clear();
        for (auto& [id, table] : tables)
            table->close();
    }

    // The tables carry on: hands go on being dealt and their messages are dropped until the
    // dealer listens again.
    void onConnectionClosed(const std::string& reason)
    {
        // One loss may be reported by both the channel and the connection; the first report does
        // the work and later ones stop here.
        if (!m_connection)
            return;
        platform::Log::warning("dealer: the broker connection ended: " + reason);
        m_scan.cancel();
        m_ready = false;
        m_queue.clear();
        m_connection.reset();
        m_channel.reset();
        if (m_running) {
            m_reconnect = m_loop.callLater(m_retryMs, [this] {
                if (m_running && !m_connection)
                    connect();
            });
            // With the default of 1000 ms the waits run 1000, 2000, 4000, 8000, 16000 and then
            // stay at 16000.
            m_retryMs = std::min(m_retryMs * 2, m_options.reconnectDelayMs * 16);
        }
        // The owner hears last, when ready() is already false and the next attempt is already
        // planned.
        if (m_owner.onClosed)
            m_owner.onClosed(reason);
    }

    void bindTables()
    {
        if (!m_channel || m_queue.empty())
            return;
        for (const auto& table : m_bank.tables()) {
            // Ids in m_known are bound already. AMQP limits a routing key to 255 bytes, so a very
            // long id could not serve as one.
            if (table.tableId.empty() || table.tableId.size() > 200 || m_known.count(table.tableId))
                continue;
            m_known[table.tableId] = table;
            m_channel->bindQueue(m_queue, kServerExchange, table.tableId);
        }
    }

    void scheduleScan()
    {
        // The scan arms itself again after each pass; stop() and onConnectionClosed() end the
        // chain by cancelling m_scan.
        m_scan = m_loop.callLater(m_options.tableScanMs, [this] {
            bindTables();
            scheduleScan();
        });
    }

    void onMessage(const platform::AmqpMessage& message)
    {
        const std::string& tableId = message.routingKey;
        auto known = m_known.find(tableId);
        if (known == m_known.end() || message.body.size() > kMaxBody)
            return;
        // With exceptions turned off, a malformed body comes back as a discarded value, which the
        // next check drops.
        auto body = nlohmann::json::parse(message.body, nullptr, false);
        if (body.is_discarded() || !body.is_object())
            return;
        try {
            // A table is built at its first readable message, so tables that nobody addresses take
            // no timers. If building it throws, the slot stays empty and the next message tries
            // again.
            auto& table = m_tables[tableId];
            if (!table) {
                // The latest description of the table: stakes may have been set since.
                for (const auto& t : m_bank.tables())
                    if (t.tableId == tableId)
                        known->second = t;
                table = std::make_unique<HostedTable>(m_loop, m_bank, known->second, m_timing,
                    [this](const std::string& key, const nlohmann::json& m) { publish(key, m); }, m_options.random);
            }
            table->handle(body);
        } catch (const std::exception& e) {
            platform::Log::warning(std::string("dealer: a table message was dropped: ") + e.what());
        }
    }

    void publish(const std::string& routingKey, const nlohmann::json& message)
    {
        if (!m_channel)
            return;
        platform::AmqpProperties properties;
        properties.contentType = "application/json";
        // In AMQP, delivery mode 1 means not persistent: the broker need not write table messages
        // to disk.
        properties.deliveryMode = 1;
        properties.priority = 0;
        properties.correlationId = routingKey;
        // The replace handler puts a substitute character where a text is not valid UTF-8; the
        // default handler would throw and lose the message.
        m_channel->publish(kClientExchange, routingKey, properties,
            message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }

    Dealer& m_owner;
    platform::Loop& m_loop;
    Bank& m_bank;
    Options m_options;
    HostedTable::Timing m_timing;
    std::shared_ptr<platform::AmqpConnection> m_connection;
    std::shared_ptr<platform::AmqpChannel> m_channel;
    std::string m_queue;
    // Tables bound to the queue, by id, with their last read description. Entries are not removed,
    // and after a reconnect they are bound again from here.
    std::map<std::string, Bank::Table> m_known;
    std::map<std::string, std::unique_ptr<HostedTable>> m_tables;
    platform::Delay m_scan;
    platform::Delay m_reconnect;
    double m_retryMs { 0 };
    // m_running says whether the dealer is meant to be connected, m_ready whether it is listening
    // now; during a reconnect the first is true and the second false.
    bool m_running { false };
    bool m_ready { false };
};

Dealer::Dealer(platform::Loop& loop, Bank& bank, Options options)
    : m_impl(std::make_unique<Impl>(*this, loop, bank, std::move(options)))
{
}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares that class.
Dealer::~Dealer() = default;

void Dealer::start() { m_impl->start(); }

void Dealer::stop() { m_impl->stop(); }

bool Dealer::ready() const { return m_impl->ready(); }

}
