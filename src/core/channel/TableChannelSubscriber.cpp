/*
 * Receives table messages over a channel of its own and hands each body to the receiver registered
 * for its key. Creation only asks for a queue; the rest follows in callbacks once the broker
 * answers. One ordered key list serves both binding and delivery, and a non-empty queue name is
 * the sign that a new key can be bound at once.
 */
#include "core/channel/TableChannelSubscriber.h"

#include "core/channel/TableChannel.h"

#include <algorithm>

namespace pelorax {

std::shared_ptr<TableChannelSubscriber> TableChannelSubscriber::create(platform::AmqpConnection& connection, std::string exchange)
{
    auto subscriber = std::make_shared<TableChannelSubscriber>(Token {}, std::move(exchange));
    subscriber->m_channel = connection.openChannel();
    // Has to follow make_shared: inside the constructor weak_from_this would still be empty, and
    // the callbacks set up by declare would do nothing.
    subscriber->declare();
    return subscriber;
}

TableChannelSubscriber::TableChannelSubscriber(Token, std::string exchange)
    : m_exchange(std::move(exchange))
{
}

void TableChannelSubscriber::declare()
{
    platform::AmqpChannel::QueueOptions options;
    options.autoDelete = true;
    m_channel->declareQueue("", options, [weak = weak_from_this()](const std::string& queue) {
        if (auto self = weak.lock())
            self->onDeclared(queue);
    });
}

void TableChannelSubscriber::onDeclared(const std::string& queue)
{
    m_queue = queue;
    m_channel->consume(queue, queue, [weak = weak_from_this()](platform::AmqpMessage& message) {
        if (auto self = weak.lock())
            self->onDelivery(message);
    });
    for (auto& [key, receive] : m_keys)
        m_channel->bindQueue(m_queue, m_exchange, key);
}

void TableChannelSubscriber::subscribe(const std::string& key, Receive receive)
{
    m_keys.emplace_back(key, std::move(receive));
    if (!m_queue.empty())
        m_channel->bindQueue(m_queue, m_exchange, key);
}

bool TableChannelSubscriber::unsubscribe(const std::string& key, std::string& error)
{
    auto it = std::find_if(m_keys.begin(), m_keys.end(), [&](auto& entry) { return entry.first == key; });
    if (it == m_keys.end()) {
        error = "not subscribed to " + key;
        return false;
    }
    // Erased before the channel is looked at, so even when a closed channel makes this return
    // false the entry is gone.
    m_keys.erase(it);
    // A key that was never bound has nothing to undo on the broker.
    if (m_queue.empty())
        return true;
    if (m_channel->isClosed()) {
        error = "the channel is closed";
        return false;
    }
    m_channel->unbindQueue(m_queue, m_exchange, key);
    return true;
}

void TableChannelSubscriber::onDelivery(platform::AmqpMessage& message)
{
    const auto& correlation = message.properties.correlationId;
    const std::string& address = correlation && !correlation->empty() ? *correlation : message.routingKey;
    for (auto& [key, receive] : m_keys) {
        if (key != address)
            continue;
        // The receiver may end the visit: keep it alive for this call.
        auto call = receive;
        if (call)
            call(TableChannel::deserialize(message.body));
        // Leaves the loop at once, because the receiver may have changed m_keys and made its
        // iterators invalid.
        return;
    }
}

}
