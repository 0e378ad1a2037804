#include "platform/net/AmqpChannel.h"

#include "platform/events/UncaughtError.h"
#include "platform/log/Log.h"
#include "platform/net/AmqpConnection.h"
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

bool fitsShort(const std::optional<std::string>& s) { return !s || s->size() <= 255; }

bool propertiesFit(const AmqpProperties& p)
{
    return fitsShort(p.contentType) && fitsShort(p.contentEncoding) && fitsShort(p.correlationId)
        && fitsShort(p.replyTo) && fitsShort(p.expiration) && fitsShort(p.messageId) && fitsShort(p.type)
        && fitsShort(p.userId) && fitsShort(p.appId) && fitsShort(p.clusterId);
}

}

AmqpChannel::AmqpChannel(AmqpConnection& connection, std::uint16_t id)
    : m_connection(&connection)
    , m_id(id)
{
    std::string frame;
    AmqpWireWriter w(frame);
    w.beginMethod(m_id, 20, 10);
    w.shortString(""); // out-of-band
    w.endFrame();
    enqueue(std::move(frame), method(20, 11), [this](AmqpWireReader&) {
        opened();
        return true;
    });
}

void AmqpChannel::enqueue(std::string frame, std::uint32_t reply, std::function<bool(AmqpWireReader&)> onReply)
{
    if (m_closed || !m_connection) {
        Log::warning("amqp: request on closed channel " + std::to_string(m_id) + " dropped");
        return;
    }
    m_requests.push_back(Request { std::move(frame), reply, std::move(onReply) });
    sendNext();
}

void AmqpChannel::sendNext()
{
    if (m_inFlight || m_requests.empty() || m_closed || !m_connection || !m_connection->isOpen())
        return;
    m_connection->output().append(m_requests.front().frame);
    m_inFlight = true;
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
    m_inFlight = false;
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
    std::string frame;
    AmqpWireWriter w(frame);
    w.beginMethod(m_id, 40, 10);
    w.shortInt(0); // ticket
    w.shortString(exchange);
    w.shortString(type);
    w.octet(bits({ o.passive, o.durable, o.autoDelete, o.internal, false }));
    w.emptyTable();
    w.endFrame();
    if (!w.ok()) {
        Log::warning("amqp: exchange name or type too long");
        return;
    }
    enqueue(std::move(frame), method(40, 11), [done = std::move(done)](AmqpWireReader&) {
        if (done)
            done();
        return true;
    });
}

void AmqpChannel::declareQueue(const std::string& queue, QueueOptions o, std::function<void(const std::string&)> done)
{
    std::string frame;
    AmqpWireWriter w(frame);
    w.beginMethod(m_id, 50, 10);
    w.shortInt(0);
    w.shortString(queue);
    w.octet(bits({ o.passive, o.durable, o.exclusive, o.autoDelete, false }));
    w.emptyTable();
    w.endFrame();
    if (!w.ok()) {
        Log::warning("amqp: queue name too long");
        return;
    }
    enqueue(std::move(frame), method(50, 11), [done = std::move(done)](AmqpWireReader& in) {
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
    std::string frame;
    AmqpWireWriter w(frame);
    w.beginMethod(m_id, 50, 20);
    w.shortInt(0);
    w.shortString(queue);
    w.shortString(exchange);
    w.shortString(routingKey);
    w.octet(0); // nowait
    w.emptyTable();
    w.endFrame();
    if (!w.ok()) {
        Log::warning("amqp: bind names too long");
        return;
    }
    enqueue(std::move(frame), method(50, 21), [done = std::move(done)](AmqpWireReader&) {
        if (done)
            done();
        return true;
    });
}

void AmqpChannel::unbindQueue(const std::string& queue, const std::string& exchange, const std::string& routingKey, Done done)
{
    std::string frame;
    AmqpWireWriter w(frame);
    w.beginMethod(m_id, 50, 50);
    w.shortInt(0);
    w.shortString(queue);
    w.shortString(exchange);
    w.shortString(routingKey);
    w.emptyTable();
    w.endFrame();
    if (!w.ok()) {
        Log::warning("amqp: unbind names too long");
        return;
    }
    enqueue(std::move(frame), method(50, 51), [done = std::move(done)](AmqpWireReader&) {
        if (done)
            done();
        return true;
    });
}

void AmqpChannel::consume(const std::string& queue, const std::string& consumerTag, MessageHandler onMessage,
    std::function<void(const std::string&)> done)
{
    std::string frame;
    AmqpWireWriter w(frame);
    w.beginMethod(m_id, 60, 20);
    w.shortInt(0);
    w.shortString(queue);
    w.shortString(consumerTag);
    w.octet(bits({ false, true, false, false })); // no-local, no-ack, exclusive, nowait
    w.endFrame();
    if (!w.ok()) {
        Log::warning("amqp: queue name or consumer tag too long");
        return;
    }
    auto handler = std::make_shared<MessageHandler>(std::move(onMessage));
    enqueue(std::move(frame), method(60, 21), [this, handler, done = std::move(done)](AmqpWireReader& in) {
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
