#pragma once
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

class ChatEvent;
class PlayerObject;

// The table chat: the lines received over the table channel, newest on top, at most 100
// displayed lines, and an input line in which the seated player types a message and sends
// it with Enter. A line shows the sender's first name in square brackets, or "[ADMIN]" in
// white for the server's own messages; names and messages show exactly as typed. A sender
// whose profile is not loaded yet gets his line once it arrives. Every received message
// makes the table screen's chat icon blink. The panel listens from when it is made until
// it is discarded.
class MessageArea : public platform::MovieClip {
public:
    static constexpr std::string_view defaultText = "enter message here";
    static constexpr std::uint32_t kAdminColor = 0xFFFFFF;

    MessageArea();
    ~MessageArea() override;

    void sendMessage();
    void receiveMessage(const nlohmann::json& data);

private:
    struct Line {
        std::string text;
        bool admin { false };
    };
    struct Waiting {
        std::shared_ptr<PlayerObject> player;
        std::string message;
        bool done { false };
        platform::Subscription profileUpdated;
    };

    // Puts a line on top, cut at a whole character to what the panel's displayed lines can
    // hold, and drops the oldest beyond the line limit.
    void logMessage(const std::string& name, const std::string& message, bool admin);
    void render();
    void onInputClick();
    void onInputKey(platform::Event& e);

    std::deque<Line> m_lines;
    std::vector<std::unique_ptr<Waiting>> m_waiting;
    std::shared_ptr<platform::TextField> m_outputText;
    std::shared_ptr<platform::TextField> m_inputText;
    std::vector<platform::Subscription> m_subscriptions;
};

}
