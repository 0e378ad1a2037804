#pragma once
#include "core/model/ChipAmount.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/Liveness.h"
#include "platform/net/AmqpConnection.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pelorax {

class Table;
class TableChannelPublisher;
class TableChannelSubscriber;

// The table half of the server link: the broker connection of one table visit, its
// subscribe and publish sides, the envelope every sent message carries, the table
// messages sent and received, and the end of a visit. Events fire on the hub (the server
// link): TABLE_JOINING, TABLE_JOINED, TABLE_LEFT and DISCONNECTED of HouseEvent, and the
// event of every received message (TableMessages).
//
// One visit at a time. Connecting while a visit is open first unbinds and closes the old
// connection, so that it neither stays open nor delivers. A connection that the broker,
// the network or one of the client's bounds ends under the visit (a refused login
// included) is logged and fires CONNECTION_LOST of HouseEvent at once, with its `reason`;
// a link that goes silent without closing is the keep-alive's to notice.
class TableChannel {
public:
    static constexpr std::string_view kClientExchange = "poker.gametable.client";
    static constexpr std::string_view kServerExchange = "poker.gametable.server";

    // What the channel asks of the rest of the link and of the player model. An unset
    // one gives an empty text or 0, or does nothing.
    struct Hooks {
        std::function<std::string()> playerId;
        std::function<std::string()> authToken;
        // Asks for the local player's profile again.
        std::function<void()> updateLocalPlayer;
        std::function<int()> localSeatNumber;
        std::function<void(int)> setLocalSeatNumber;
    };

    explicit TableChannel(platform::EventDispatcher& hub);
    // Closes an open connection without a word to anyone.
    ~TableChannel();
    TableChannel(const TableChannel&) = delete;
    TableChannel& operator=(const TableChannel&) = delete;

    // The broker account of the table host; the port is the setting tablePort (5672).
    static platform::AmqpConnection::Params makeConnectParams(std::string host, std::string virtualHost,
        std::string login, std::string password);
    void setConnectParams(platform::AmqpConnection::Params params) { m_connectParams = std::move(params); }
    const platform::AmqpConnection::Params& connectParams() const { return m_connectParams; }
    Hooks& hooks() { return m_hooks; }
    // The diagnostic switch: trace every table message sent and received.
    void setDebugGameMessages(bool on) { m_debugGameMessages = on; }

    // ---- The visit -------------------------------------------------------------------------
    // The table becomes the current one, TABLE_JOINING fires with it, then the connection
    // opens with its subscribe side (the private key, then the table key) and its publish
    // side.
    void connectToTable(std::shared_ptr<Table> table);
    // Asks for the local profile, fires DISCONNECTED, unbinds both keys, closes the
    // connection and forgets the visit. Failures are logged and the rest goes on.
    void disconnect();
    // The local player's seat becomes 0, TABLE_LEFT fires, then disconnect.
    void leaveTable();
    std::shared_ptr<Table> getCurrentTable() const { return m_currentTable; }
    // True when no message can go out or come in any more: no connection, or one that
    // has closed. Leaving such a table waits for no answer.
    bool isLinkLost() const;
    // The binding keys of the visit: table id + "." + auth token, and the table id.
    std::string privateKey() const;
    std::string tableKey() const;

    // ---- Sending ----------------------------------------------------------------------------
    static nlohmann::json createEvent(std::string_view eventName);
    // The envelope: eventName, playerId, tableId (while there is a current table), authToken.
    nlohmann::json createGameEvent(std::string_view eventName) const;
    // Publishes the message's JSON text with the current table's id as routing key.
    // Without a publish side it is lost without a word; a send the link refuses is logged.
    void sendGameEvent(const nlohmann::json& message);

    // The message body codec: UTF-8 bytes, nothing more.
    static void serialize(std::string_view content, std::string& output);
    // The whole body as UTF-8 text; a malformed sequence becomes U+FFFD.
    static std::string deserialize(std::string_view input);

    // ---- The sent messages ---------------------------------------------------------------
    void updateTableState();
    void sendPing(std::int64_t seq);
    void sendChatMessage(const std::string& message);
    void sendGiftMessage(std::int64_t giftId, const std::string& recipientPlayerId);
    void sendGiftAllMessage(std::int64_t giftId);
    void sendShowHand(int seatNumber);
    // `bet` travels as a decimal text, and only when it is not 0.
    void sendAction(std::string_view action, const ChipAmount& bet = 0);
    // `password` travels only when it is not empty.
    void sitDown(int seatNumber, const ChipAmount& buyInAmount, const std::string& password = {});
    void standUp();
    // TABLE_JOINED with the visit's table, then "GameTableDiscovery".
    void notifyTableJoined();

    // ---- Receiving ------------------------------------------------------------------------
    // One delivery's text: checked, its event fired; "TableDestroyed" then ends the visit.
    void onReceiveGameMessage(const std::string& text);

private:
    std::string hook(const std::function<std::string()>& get) const { return get ? get() : std::string(); }
    // What makes up the open visit, kept while its end is under way.
    struct Visit {
        std::shared_ptr<Table> table;
        std::shared_ptr<platform::AmqpConnection> connection;
        std::shared_ptr<TableChannelSubscriber> subscriber;
        std::shared_ptr<TableChannelPublisher> publisher;
        std::string privateKey, tableKey;
        std::shared_ptr<std::string> lostReason;
    };
    Visit currentVisit() const;
    // The end of a visit on the wire: both keys unbound, the connection closed, the visit
    // forgotten (each field only while it still holds what it held then).
    void closeVisit(const Visit& visit);

    platform::EventDispatcher& m_hub;
    Hooks m_hooks;
    platform::AmqpConnection::Params m_connectParams;
    bool m_debugGameMessages { false };

    std::shared_ptr<Table> m_currentTable;
    std::shared_ptr<platform::AmqpConnection> m_connection;
    std::shared_ptr<TableChannelSubscriber> m_gameSubscribeClient;
    std::shared_ptr<TableChannelPublisher> m_gamePublishClient;
    // Counts visits, so that a delivery of an ended visit is recognised.
    std::uint64_t m_visit { 0 };
    // Why the visit's connection ended when the broker or the network ended it.
    std::shared_ptr<std::string> m_lostReason;
    platform::Liveness m_alive;
};

}
