#pragma once
#include "platform/display/MovieClip.h"
#include "platform/time/Loop.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>
#include <vector>

namespace pelorax {

// The banner announcing a gift received: the waitress brings the gift in, the texts
// (the gift's name, "Gifted by " and the sender's first name) and the sender's avatar are
// uncovered, and the player's accept sends it all out again; at its end the table screen
// takes the banner away (closeGifted). It plays the doorbell when it is made.
class Gifted : public platform::MovieClip {
public:
    Gifted(const std::string& senderId, int giftId);
    ~Gifted() override;

    // The player's accept, once the buttons are in.
    void onAccept();

private:
    void tween(const char* child, const char* property, double from, double to, double seconds);
    void at(double seconds, std::function<void()> step);
    void closeStep();

    std::vector<std::shared_ptr<platform::Tween>> m_tweens;
    std::vector<platform::Delay> m_steps;
    std::shared_ptr<platform::DisplayObjectContainer> m_btns;
    std::shared_ptr<platform::DisplayObject> m_accept;
    platform::Subscription m_acceptClick;
    bool m_closing { false };
};

}
