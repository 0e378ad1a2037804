#pragma once
#include "platform/net/AmqpConnection.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pelorax {

// The subscribe side of a table visit: a channel of its own on the visit's connection, a
// queue that the broker names (auto-delete, neither durable nor exclusive), consumed
// without acknowledgements under the queue's name, and bound to the exchange with each
// subscribed key in turn. Keys subscribed before the queue exists are held and bound in
// their order once it does. The exchange belongs to the game server and is never declared.
//
// A delivery is accepted when its correlation id, or its routing key when the correlation
// id is empty, is one of the subscribed keys; its body goes, as text, to that key's
// receiver. Any other delivery is dropped without notice.
class TableChannelSubscriber : public std::enable_shared_from_this<TableChannelSubscriber> {
    struct Token {};

public:
    using Receive = std::function<void(const std::string& text)>;

    static std::shared_ptr<TableChannelSubscriber> create(platform::AmqpConnection& connection, std::string exchange);
    TableChannelSubscriber(Token, std::string exchange);

    void subscribe(const std::string& key, Receive receive);
    // Stops accepting the key's deliveries and asks the broker to unbind it, without
    // waiting for the answer. False, with the reason in `error`, when the unbind could
    // not be asked for.
    bool unsubscribe(const std::string& key, std::string& error);

    // The broker's name for the queue; empty until it answered.
    const std::string& queue() const { return m_queue; }

private:
    void declare();
    void onDeclared(const std::string& queue);
    void onDelivery(platform::AmqpMessage& message);

    std::string m_exchange;
    std::shared_ptr<platform::AmqpChannel> m_channel;
    std::string m_queue;
    // In subscription order.
    std::vector<std::pair<std::string, Receive>> m_keys;
};

}
