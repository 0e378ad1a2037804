#pragma once
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class GameEvent;

// The news ticker: the server's ticker messages, joined by a separator, scrolling right to
// left without end in two copies that follow each other 50 units apart. Hidden until the
// first reply; a later reply replaces the text and starts the scroll again from the start.
class TickerMsgBoard : public platform::MovieClip {
public:
    static constexpr std::string_view kSeparator = "     *****     ";
    static constexpr std::string_view kWelcome = "Welcome to Pelorax Mobile Poker!";
    static constexpr double kGap = 50;

    TickerMsgBoard();
    ~TickerMsgBoard() override;

    // Asks for the ticker messages and starts the ticker when they come.
    void setTickerData();

    // Every message followed by the separator, or the welcome line and the separator when
    // the reply holds no message list or an empty one.
    static std::string tickerText(const nlohmann::json& reply);

    double leftStop() const { return m_left; }
    double startStop() const { return m_start; }
    double rightStop() const { return m_right; }

private:
    void onTickerData(const nlohmann::json& reply);
    void stopScrolling();
    void scroll();

    std::shared_ptr<platform::TextField> tickerText1;
    std::shared_ptr<platform::TextField> tickerText2;
    double m_homeX { 0 };
    double m_left { 0 };
    double m_start { 0 };
    double m_right { 0 };
    std::shared_ptr<platform::Tween> m_slide1;
    std::shared_ptr<platform::Tween> m_slide2;
    platform::Subscription m_slideEnd;
    platform::Subscription m_reply;
    platform::Subscription m_failed;
};

}
