/*
 * Runs one table visit over a broker connection. connectToTable announces the visit, opens the
 * link and binds two keys; sent messages are built by createGameEvent and pass through
 * sendGameEvent to the publisher, while deliveries go through onReceiveGameMessage to the hub.
 * Listeners on the hub may end or replace the visit in the middle of a call, so the code compares
 * a visit number or a snapshot before it touches the members again. disconnect and a new
 * connectToTable both end the old visit through closeVisit.
 */
#include "core/channel/TableChannel.h"

#include "core/channel/TableChannelPublisher.h"
#include "core/channel/TableChannelSubscriber.h"
#include "core/channel/TableMessages.h"
#include "core/debug/Debug.h"
#include "core/events/HouseEvent.h"
#include "core/model/Table.h"
#include "core/server/ReplyFields.h"
#include "platform/device/Settings.h"
#include "platform/log/Log.h"
#include "platform/net/JsonText.h"

namespace pelorax {

namespace {

// The static local defines the setting once, on the first call; later calls reuse the returned
// name.
const std::string& tablePortSetting()
{
    static const std::string& name = platform::Settings::define("tablePort", "5672", "TCP port of the table broker");
    return name;
}

// The three bytes are U+FFFD in UTF-8.
void appendReplacement(std::string& out) { out += "\xEF\xBF\xBD"; }

// The length of the well-formed UTF-8 sequence at `at`, or 0 (RFC 3629: no overlong
// forms, no surrogates, nothing above U+10FFFF).
std::size_t sequenceLength(std::string_view s, std::size_t at)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(at);
    std::size_t n;
    // Bounds of the second byte, narrowed below for four lead bytes. E0 80 80 is refused because
    // 0x80 is under 0xA0 (overlong), and ED A0 80 because 0xA0 is over 0x9F (a surrogate).
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 could only begin overlong forms, so they fall through to the final return 0, as do
    // stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        if (lead == 0xE0)
            lo = 0xA0;
        else if (lead == 0xED)
            hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0)
            lo = 0x90;
        else if (lead == 0xF4)
            hi = 0x8F;
    } else
        return 0;
    // A sequence cut off by the end of the text is malformed; this test also keeps the reads below
    // inside the view.
    if (at + n > s.size())
        return 0;
    if (byte(at + 1) < lo || byte(at + 1) > hi)
        return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return n;
}

}

TableChannel::TableChannel(platform::EventDispatcher& hub)
    : m_hub(hub)
{
}

TableChannel::~TableChannel()
{
    if (m_connection) {
        // Cleared first, so that closing here cannot call back into a channel that is being
        // destroyed.
        m_connection->onClosed = nullptr;
        m_connection->close();
    }
}

bool TableChannel::isLinkLost() const
{
    return !m_connection || m_connection->state() == platform::AmqpConnection::State::Closed;
}

platform::AmqpConnection::Params TableChannel::makeConnectParams(std::string host, std::string virtualHost,
    std::string login, std::string password)
{
    platform::AmqpConnection::Params p;
    p.host = std::move(host);
    p.port = platform::Settings::instance().getInt(tablePortSetting(), 5672);
    p.virtualHost = std::move(virtualHost);
    p.login = std::move(login);
    p.password = std::move(password);
    return p;
}

std::string TableChannel::tableKey() const { return m_currentTable ? m_currentTable->tableId : std::string(); }

// Table id "12" and token "ab" give "12.ab". The text follows the current table and token, so it
// can change during a visit's end.
std::string TableChannel::privateKey() const { return tableKey() + "." + hook(m_hooks.authToken); }

// ---- The visit ----------------------------------------------------------------------------

void TableChannel::connectToTable(std::shared_ptr<Table> table)
{
    if (!table)
        return;
    // The link holds one visit: an open one is closed before the next begins, without a
    // word to the listeners, who hear of the new visit next.
    if (m_connection)
        closeVisit(currentVisit());

    // Set before the event, so that listeners of TABLE_JOINING already find the new table. The
    // check after the event compares against it, and its test of m_connection catches a listener
    // that connected to the same table again.
    m_currentTable = table;
    m_hub.dispatchEvent(HouseEvent(HouseEvent::TABLE_JOINING, nullptr, table));
    // A listener may have ended the visit, or started another, already.
    if (m_currentTable != table || m_connection)
        return;

    // The callbacks below capture this number and compare it with m_visit, which tells them
    // whether their visit is still the latest.
    auto visit = ++m_visit;
    // Shared between the close callback, which writes the reason, and the visit's snapshot, from
    // which closeVisit reads it for the log.
    auto lost = std::make_shared<std::string>();
    m_lostReason = lost;
    m_connection = platform::AmqpConnection::create(m_connectParams);
    // Installed before connect(), so that a failure during the attempt is reported too. A close
    // made by this side is not a loss and is filtered out by its reason text.
    m_connection->onClosed = m_alive.guard([this, lost, visit](const std::string& reason) {
        if (reason == "closed by the client")
            return;
        *lost = reason;
        platform::Log::warning("table link lost: " + reason);
        // The visit's own link ended under it: nothing it sends or waits for can arrive.
        if (visit == m_visit && m_connection)
            m_hub.dispatchEvent(HouseEvent(HouseEvent::CONNECTION_LOST, { { "reason", reason } }));
    });
    m_connection->connect();

    m_gameSubscribeClient = TableChannelSubscriber::create(*m_connection, std::string(kClientExchange));
    // A delivery that arrives after its visit has ended, or after the next one has begun, is
    // dropped here.
    auto receive = [this, visit](const std::string& text) {
        if (visit == m_visit && m_gameSubscribeClient)
            onReceiveGameMessage(text);
    };
    m_gameSubscribeClient->subscribe(privateKey(), receive);
    m_gameSubscribeClient->subscribe(tableKey(), receive);

    m_gamePublishClient = std::make_shared<TableChannelPublisher>(*m_connection, std::string(kServerExchange));
}

void TableChannel::disconnect()
{
    if (m_hooks.updateLocalPlayer)
        m_hooks.updateLocalPlayer();
    // A listener of DISCONNECTED may already start the next visit: this one is kept aside.
    auto visit = currentVisit();
    // Fires while the table and the connection are still in place, so listeners can still ask for
    // the current table.
    m_hub.dispatchEvent(HouseEvent(HouseEvent::DISCONNECTED));
    closeVisit(visit);
}

TableChannel::Visit TableChannel::currentVisit() const
{
    // Both keys are stored as text now, because the table or the token may have changed by the
    // time closeVisit unbinds them.
    return Visit { m_currentTable, m_connection, m_gameSubscribeClient, m_gamePublishClient, privateKey(), tableKey(), m_lostReason };
}

// Works on the snapshot rather than on the members, so it can finish an old visit while a new one
// is already open. With an empty snapshot it unbinds and closes nothing.
void TableChannel::closeVisit(const Visit& visit)
{
    if (visit.subscriber) {
        for (auto& key : { visit.privateKey, visit.tableKey }) {
            std::string error;
            if (!visit.subscriber->unsubscribe(key, error))
                platform::Log::warning("Can't unsubscribe " + error);
        }
        if (m_gameSubscribeClient == visit.subscriber)
            m_gameSubscribeClient.reset();
    }
    if (visit.connection) {
        // A link that ended by itself is logged with its reason if one was recorded; close() is
        // called in either case.
        if (visit.connection->state() == platform::AmqpConnection::State::Closed) {
            auto& lost = visit.lostReason;
            platform::Log::warning("Can't close " + (lost && !lost->empty() ? *lost : std::string("the connection is already closed")));
        }
        visit.connection->close();
        if (m_connection == visit.connection)
            m_connection.reset();
    }
    if (m_gamePublishClient == visit.publisher)
        m_gamePublishClient.reset();
    if (m_currentTable == visit.table)
        m_currentTable.reset();
}

void TableChannel::leaveTable()
{
    // The seat is reset before TABLE_LEFT fires, so the listeners run after the change.
    if (m_hooks.setLocalSeatNumber)
        m_hooks.setLocalSeatNumber(0);
    m_hub.dispatchEvent(HouseEvent(HouseEvent::TABLE_LEFT));
    disconnect();
}

// ---- Sending ------------------------------------------------------------------------------

nlohmann::json TableChannel::createEvent(std::string_view eventName)
{
    nlohmann::json message = nlohmann::json::object();
    message["eventName"] = eventName;
    return message;
}

nlohmann::json TableChannel::createGameEvent(std::string_view eventName) const
{
    auto message = createEvent(eventName);
    message["playerId"] = hook(m_hooks.playerId);
    if (m_currentTable)
        message["tableId"] = m_currentTable->tableId;
    message["authToken"] = hook(m_hooks.authToken);
    return message;
}

void TableChannel::sendGameEvent(const nlohmann::json& message)
{
    // The table is needed for its id, the routing key. While TABLE_JOINING fires the table is set
    // but the publish side is not, so a message sent by a listener at that point stops here.
    if (!m_gamePublishClient || !m_currentTable)
        return;
    // Texts typed by the player are not trusted to be UTF-8: a bad byte becomes U+FFFD.
    auto text = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (m_debugGameMessages) {
        // A copy is masked for the trace; the text to publish was made above and keeps its real
        // values.
        auto shown = message;
        ReplyFields::maskSecrets(shown);
        Debug::Trace("table message sent: " + shown.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    std::string body;
    serialize(text, body);
    // The warning names only the event, not the message's content, and the message is not tried
    // again here.
    if (!m_gamePublishClient->publish(m_currentTable->tableId, body)) {
        auto name = message.find("eventName");
        platform::Log::warning("table message " + (name != message.end() && name->is_string() ? name->get<std::string>() : std::string("?")) + " not sent");
    }
}

void TableChannel::serialize(std::string_view content, std::string& output) { output.append(content); }

// Alternates between copying an ASCII run and handling one non-ASCII position. For the bytes 61 C3
// 28, "a" is copied, C3 becomes U+FFFD because 28 cannot continue it, and 28 is then copied as
// "(".
std::string TableChannel::deserialize(std::string_view input)
{
    std::string out;
    out.reserve(input.size());
    std::size_t i = 0;
    while (i < input.size()) {
        // Runs of ASCII are copied as they are.
        std::size_t run = i;
        while (run < input.size() && static_cast<unsigned char>(input[run]) < 0x80)
            ++run;
        out.append(input.substr(i, run - i));
        i = run;
        if (i >= input.size())
            break;
        if (auto n = sequenceLength(input, i)) {
            out.append(input.substr(i, n));
            i += n;
        } else {
            // Skips a single byte, so that a valid character right after a bad lead byte survives.
            // A cut-off E2 82 at the end therefore gives two replacements.
            appendReplacement(out);
            ++i;
        }
    }
    return out;
}

// ---- The sent messages ------------------------------------------------------------------

void TableChannel::updateTableState() { sendGameEvent(createGameEvent("GameTableDiscovery")); }

void TableChannel::sendPing(std::int64_t seq)
{
    auto m = createGameEvent("Ping");
    m["seqNumber"] = seq;
    sendGameEvent(m);
}

void TableChannel::sendChatMessage(const std::string& message)
{
    auto m = createGameEvent("ChatMessage");
    m["message"] = message;
    sendGameEvent(m);
}

void TableChannel::sendGiftMessage(std::int64_t giftId, const std::string& recipientPlayerId)
{
    auto m = createGameEvent("GiftMessage");
    m["giftId"] = giftId;
    m["recipientPlayerId"] = recipientPlayerId;
    sendGameEvent(m);
}

void TableChannel::sendGiftAllMessage(std::int64_t giftId)
{
    auto m = createGameEvent("GiftAllMessage");
    m["giftId"] = giftId;
    sendGameEvent(m);
}

void TableChannel::sendShowHand(int seatNumber)
{
    auto m = createGameEvent("ShowHand");
    m["seatNumber"] = seatNumber;
    sendGameEvent(m);
}

void TableChannel::sendAction(std::string_view action, const ChipAmount& bet)
{
    auto m = createGameEvent("GameRoundAction");
    m["action"] = action;
    m["seatNumber"] = m_hooks.localSeatNumber ? m_hooks.localSeatNumber() : 0;
    if (bet != 0)
        m["bet"] = toDecimalString(bet);
    sendGameEvent(m);
}

void TableChannel::sitDown(int seatNumber, const ChipAmount& buyInAmount, const std::string& password)
{
    auto m = createGameEvent("SeatPlayer");
    m["seatNumber"] = seatNumber;
    m["buyInAmount"] = toDecimalString(buyInAmount);
    if (!password.empty())
        m["password"] = password;
    sendGameEvent(m);
}

void TableChannel::standUp() { sendGameEvent(createGameEvent("UnseatPlayer")); }

void TableChannel::notifyTableJoined()
{
    // If a listener ends the visit here, the publish side is gone and the request that follows is
    // dropped by sendGameEvent.
    m_hub.dispatchEvent(HouseEvent(HouseEvent::TABLE_JOINED, nullptr, m_currentTable));
    updateTableState();
}

// ---- Receiving ----------------------------------------------------------------------------

void TableChannel::onReceiveGameMessage(const std::string& text)
{
    if (m_debugGameMessages) {
        // Parsed separately for the trace alone, so masking does not alter what decode gets.
        auto shown = platform::JsonText::parse(text);
        ReplyFields::maskSecrets(shown);
        Debug::Trace("table message received: "
            + (shown.is_discarded() ? std::string("(not JSON)") : shown.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
    }
    // A text that decode turns down fires no event and leaves the visit open.
    auto received = TableMessages::decode(text);
    if (!received)
        return;
    // Noted before the dispatch, since a listener may join another table. If visit 3 receives the
    // ending message and a listener connects elsewhere, m_visit becomes 4 and the new visit is not
    // disconnected.
    bool ends = received->endsVisit;
    auto visit = m_visit;
    TableMessages::dispatch(m_hub, *received);
    // A listener that already went on to another table keeps that visit.
    if (ends && visit == m_visit)
        disconnect();
}

}
