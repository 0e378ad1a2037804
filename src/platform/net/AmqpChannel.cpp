#include "platform/net/AmqpChannel.h"

#include "platform/events/UncaughtError.h"
#include "platform/log/Log.h"
#include "platform/net/AmqpConnection.h"
#include "platform/net/AmqpPropertyField.h"
#include "platform/net/AmqpWireReader.h"
#include "platform/net/AmqpWireWriter.h"

namespace platform {

namespace {

constexpr std::uint32_t method(std::uint16_t classId, std::uint16_t methodId)
{
    return (static_cast<std::uint32_t>(classId) << 16) | methodId;
}

std::uint8_t bits(std::initializer_list<bool> flags)
{
    std::uint8_t v = 0, bit = 1;
    for (bool f : flags) {
        if (f)
            v |= bit;
        bit = static_cast<std::uint8_t>(bit << 1);
    }
    return v;
}

bool propertiesFit(const AmqpProperties& p)
{
    for (auto& f : kAmqpPropertyFields)
        if (f.kind == AmqpPropertyField::Kind::Text && p.*f.text && (p.*f.text)->size() > 255)
            return false;
    return true;
}

// An answer without arguments that only tells the caller it came.
std::function<bool(AmqpWireReader&)> acknowledged(AmqpChannel::Done done)
{
    return [done = std::move(done)](AmqpWireReader&) {
        if (done)
            done();
        return true;
    };
}

}

AmqpChannel::AmqpChannel(AmqpConnection& connection, std::uint16_t id)
    : m_connection(&connection)
    , m_id(id)
{
    request(20, 10, [](AmqpWireWriter& w) { w.shortString(""); }, [this](AmqpWireReader&) {
        opened();
        return true;
    });
}

void AmqpChannel::request(std::uint16_t classId, std::uint16_t methodId, const std::function<void(AmqpWireWriter&)>& arguments,
    std::function<bool(AmqpWireReader&)> onReply, bool pipelined)
{
    std::string frame;
    AmqpWireWriter w(frame);
    w.beginMethod(m_id, classId, methodId);
    arguments(w);
    w.endFrame();
    if (!w.ok()) {
        Log::warning("amqp: method " + std::to_string(classId) + "." + std::to_string(methodId) + " not sent: a name is over 255 bytes");
        return;
    }
    // Every request of the client is answered by the method that follows it.
    enqueue(Request { std::move(frame), method(classId, static_cast<std::uint16_t>(methodId + 1)), std::move(onReply), pipelined });
}

void AmqpChannel::enqueue(Request request)
{
    if (m_closed || !m_connection) {
        Log::warning("amqp: request on closed channel " + std::to_string(m_id) + " dropped");
        return;
    }
    m_requests.push_back(std::move(request));
    sendNext();
}

void AmqpChannel::sendNext()
{
    if (m_closed || !m_connection || !m_connection->isOpen())
        return;
    bool sent = false;
    while (m_awaiting < m_requests.size() && (m_awaiting == 0 || m_requests[m_awaiting].pipelined)) {
        m_connection->output().append(m_requests[m_awaiting].frame);
        ++m_awaiting;
        sent = true;
    }
    if (sent)
        m_connection->scheduleFlush();
}

void AmqpChannel::opened()
{
    m_open = true;
    auto held = std::move(m_held);
    m_held.clear();
    for (auto& h : held)
        sendPublish(h.exchange, h.routingKey, h.properties, h.body);
    if (onOpen)
        UncaughtError::guard(onOpen);
}

void AmqpChannel::markClosed()
{
    m_closed = true;
    m_awaiting = 0;
    m_requests.clear();
    if (!m_held.empty())
        Log::warning("amqp: " + std::to_string(m_held.size()) + " held messages dropped on channel " + std::to_string(m_id));
    m_held.clear();
}

void AmqpChannel::reportClosed(const std::string& reason)
{
    if (m_closeReported)
        return;
    m_closeReported = true;
    if (onClosed)
        UncaughtError::guard([&] { onClosed(reason); });
}

void AmqpChannel::declareExchange(const std::string& exchange, const std::string& type, ExchangeOptions o, Done done)
{
    request(40, 10, [&](AmqpWireWriter& w) {
        w.shortInt(0); // ticket
        w.shortString(exchange);
        w.shortString(type);
        w.octet(bits({ o.passive, o.durable, o.autoDelete, o.internal, false }));
        w.emptyTable();
    }, acknowledged(std::move(done)));
}

void AmqpChannel::declareQueue(const std::string& queue, QueueOptions o, std::function<void(const std::string&)> done)
{
    request(50, 10, [&](AmqpWireWriter& w) {
        w.shortInt(0);
        w.shortString(queue);
        w.octet(bits({ o.passive, o.durable, o.exclusive, o.autoDelete, false }));
        w.emptyTable();
    }, [done = std::move(done)](AmqpWireReader& in) {
        auto name = in.shortString();
        in.longInt(); // message count
        in.longInt(); // consumer count
        if (!in.ok())
            return false;
        if (done)
            done(name);
        return true;
    });
}

void AmqpChannel::bindQueue(const std::string& queue, const std::string& exchange, const std::string& routingKey, Done done)
{
    request(50, 20, [&](AmqpWireWriter& w) {
        w.shortInt(0);
        w.shortString(queue);
        w.shortString(exchange);
        w.shortString(routingKey);
        w.octet(0); // nowait
        w.emptyTable();
    }, acknowledged(std::move(done)));
}

void AmqpChannel::unbindQueue(const std::string& queue, const std::string& exchange, const std::string& routingKey, Done done)
{
    request(50, 50, [&](AmqpWireWriter& w) {
        w.shortInt(0);
        w.shortString(queue);
        w.shortString(exchange);
        w.shortString(routingKey);
        w.emptyTable();
    }, acknowledged(std::move(done)), true);
}

void AmqpChannel::consume(const std::string& queue, const std::string& consumerTag, MessageHandler onMessage,
    std::function<void(const std::string&)> done)
{
    auto handler = std::make_shared<MessageHandler>(std::move(onMessage));
    request(60, 20, [&](AmqpWireWriter& w) {
        w.shortInt(0);
        w.shortString(queue);
        w.shortString(consumerTag);
        w.octet(bits({ false, true, false, false })); // no-local, no-ack, exclusive, nowait
    }, [this, handler, done = std::move(done)](AmqpWireReader& in) {
        auto tag = in.shortString();
        if (!in.ok())
            return false;
        m_consumers[tag] = handler;
        if (done)
            done(tag);
        return true;
    });
}

bool AmqpChannel::publish(const std::string& exchange, const std::string& routingKey, const AmqpProperties& properties,
    std::string_view body)
{
    auto where = exchange + "/" + routingKey;
    if (m_closed || !m_connection || m_connection->state() == AmqpConnection::State::Closed) {
        Log::warning("amqp: message to " + where + " dropped: the channel is closed");
        return false;
    }
    if (exchange.size() > 255 || routingKey.size() > 255 || !propertiesFit(properties)) {
        Log::warning("amqp: message to " + where + " dropped: a name or property is too long");
        return false;
    }
    if (!m_open) {
        if (m_held.size() >= kMaxHeld) {
            Log::warning("amqp: message to " + where + " dropped: " + std::to_string(kMaxHeld) + " already wait for the channel");
            return false;
        }
        m_held.push_back(Held { exchange, routingKey, properties, std::string(body) });
        return true;
    }
    sendPublish(exchange, routingKey, properties, body);
    return true;
}

void AmqpChannel::sendPublish(const std::string& exchange, const std::string& routingKey, const AmqpProperties& properties,
    std::string_view body)
{
    AmqpWireWriter w(m_connection->output());
    w.beginMethod(m_id, 60, 40);
    w.shortInt(0);
    w.shortString(exchange);
    w.shortString(routingKey);
    w.octet(0); // mandatory, immediate
    w.endFrame();
    w.contentHeader(m_id, body.size(), properties);
    // One body frame; only a body over the frame maximum is split, as the broker requires.
    std::size_t chunk = m_connection->frameMax() > 8 ? m_connection->frameMax() - 8 : body.size();
    for (std::size_t at = 0; at < body.size(); at += chunk) {
        w.beginFrame(3, m_id);
        w.bytes(body.substr(at, chunk));
        w.endFrame();
    }
    m_connection->scheduleFlush();
}

}
