#pragma once
#include "platform/net/AmqpMessage.h"
#include "platform/net/AmqpProperties.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class AmqpConnection;
class AmqpWireReader;
class AmqpWireWriter;

// One channel of an AmqpConnection, made by AmqpConnection::openChannel. Requests may
// be made at once: they go out one at a time, each after the broker answered the one
// before (the channel's own Open first), except that an unbind goes out as soon as every
// request before it has gone, without waiting for their answers (the broker answers a
// channel's requests in order). Publishes made before the channel is open are held, in
// order, up to kMaxHeld, and sent when it opens.
class AmqpChannel {
public:
    struct QueueOptions {
        bool passive { false };
        bool durable { false };
        bool exclusive { false };
        bool autoDelete { false };
    };
    struct ExchangeOptions {
        bool passive { false };
        bool durable { false };
        bool autoDelete { false };
        bool internal { false };
    };
    using Done = std::function<void()>;
    using MessageHandler = std::function<void(AmqpMessage& message)>;

    static constexpr std::size_t kMaxHeld = 100;

    AmqpChannel(AmqpConnection& connection, std::uint16_t id);
    AmqpChannel(const AmqpChannel&) = delete;
    AmqpChannel& operator=(const AmqpChannel&) = delete;

    std::uint16_t id() const { return m_id; }
    bool isOpen() const { return m_open && !m_closed; }
    bool isClosed() const { return m_closed; }

    void declareExchange(const std::string& exchange, const std::string& type, ExchangeOptions options, Done done = {});
    // An empty name lets the broker name the queue; done gets the name either way.
    void declareQueue(const std::string& queue, QueueOptions options, std::function<void(const std::string& queue)> done);
    void bindQueue(const std::string& queue, const std::string& exchange, const std::string& routingKey, Done done = {});
    // Goes out without waiting for the answers to the requests before it.
    void unbindQueue(const std::string& queue, const std::string& exchange, const std::string& routingKey, Done done = {});
    // Consumes without acknowledgements. An empty tag lets the broker choose one.
    void consume(const std::string& queue, const std::string& consumerTag, MessageHandler onMessage,
        std::function<void(const std::string& tag)> done = {});
    // False (and logged) when the message cannot go: the channel or connection is closed,
    // the hold is full, or a name does not fit a short string.
    bool publish(const std::string& exchange, const std::string& routingKey, const AmqpProperties& properties,
        std::string_view body);

    // When the broker opened the channel.
    std::function<void()> onOpen;
    // When the broker closed the channel or the connection went; reported once.
    std::function<void(const std::string& reason)> onClosed;

private:
    friend class AmqpConnection;
    struct Request {
        std::string frame;
        std::uint32_t reply;
        // Reads the answer; false when it is malformed.
        std::function<bool(AmqpWireReader&)> onReply;
        // Sent while earlier requests still wait for their answers.
        bool pipelined { false };
    };
    struct Held {
        std::string exchange, routingKey;
        AmqpProperties properties;
        std::string body;
    };
    // Content being reassembled after a Deliver (or a Return, whose content is dropped).
    struct Incoming {
        bool active { false };
        bool headerSeen { false };
        bool drop { false };
        std::uint64_t bodySize { 0 };
        AmqpMessage message;
    };

    void request(std::uint16_t classId, std::uint16_t methodId, const std::function<void(AmqpWireWriter&)>& arguments,
        std::function<bool(AmqpWireReader&)> onReply, bool pipelined = false);
    void enqueue(Request request);
    void sendNext();
    void opened();
    // Stops every request and drops the held messages; onClosed is the caller's to run.
    void markClosed();
    void reportClosed(const std::string& reason);
    void sendPublish(const std::string& exchange, const std::string& routingKey, const AmqpProperties& properties,
        std::string_view body);

    AmqpConnection* m_connection;
    std::uint16_t m_id;
    bool m_open { false };
    bool m_closed { false };
    // How many requests at the front of m_requests went out and await their answers.
    std::size_t m_awaiting { 0 };
    bool m_closeReported { false };
    std::deque<Request> m_requests;
    std::deque<Held> m_held;
    std::map<std::string, std::shared_ptr<MessageHandler>> m_consumers;
    Incoming m_incoming;
};

}
