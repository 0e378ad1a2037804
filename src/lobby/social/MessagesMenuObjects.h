#pragma once
#include "platform/display/MovieClip.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class MessageBox;

// The inbox's list of rows, inside the inbox screen. From its creation until it leaves
// the display tree it listens for the messages reply; each reply rebuilds the rows from
// its `messages` (the first ReplyLimits::kRows), in order, 190 apart from 10 down.
class MessagesMenuObjects : public platform::MovieClip {
public:
    static constexpr double kRowX = -3;
    static constexpr double kFirstRowY = 10;
    static constexpr double kRowStep = 190;

    MessagesMenuObjects();
    ~MessagesMenuObjects() override;

    void addMessage(const std::string& imageURL, const std::string& title, const std::string& msg, bool isNew);
    const std::vector<std::shared_ptr<MessageBox>>& getMessages() const { return m_messages; }

private:
    void onReceiveMessages(const nlohmann::json& reply);
    void clearMessages();

    std::vector<std::shared_ptr<MessageBox>> m_messages;
    platform::Subscription m_reply;
    platform::Subscription m_removed;
};

}
