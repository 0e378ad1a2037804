/*
 * Ties the look of each chip button to the pointer: the constructor looks the buttons up by name
 * and registers handlers that go through show.
 */
#include "roulette/Controls.h"

#include "platform/display/MouseEvent.h"

#include <string>

namespace pelorax {

Controls::Controls()
    : MovieClip("Controls")
{
    stop();
    setMouseEnabled(false);
    using platform::MouseEvent;
    for (std::size_t i = 0; i < kButtons; ++i) {
        auto button = std::dynamic_pointer_cast<platform::Sprite>(getChildByName("btnBet" + std::to_string(i)));
        m_buttons[i] = button;
        // A button that is absent or no Sprite leaves its slot empty without moving the others, so
        // the index still equals the chip value.
        if (!button)
            continue;
        show(*button, Look::Up);
        // The plain pointer stays good in the handlers: m_buttons holds the button and, declared
        // before m_subscriptions, is destroyed after it.
        auto* b = button.get();
        m_subscriptions.push_back(button->addEventListener(MouseEvent::ROLL_OVER, [b](platform::Event&) { show(*b, Look::Over); }));
        m_subscriptions.push_back(button->addEventListener(MouseEvent::ROLL_OUT, [b](platform::Event&) { show(*b, Look::Up); }));
        m_subscriptions.push_back(button->addEventListener(MouseEvent::MOUSE_DOWN, [b](platform::Event&) { show(*b, Look::Down); }));
        m_subscriptions.push_back(button->addEventListener(MouseEvent::MOUSE_UP, [b](platform::Event&) { show(*b, Look::Over); }));
    }
}

void Controls::show(platform::Sprite& button, Look look)
{
    if (auto up = button.getChildByName("upState"))
        up->setVisible(look == Look::Up);
    if (auto over = button.getChildByName("overState"))
        over->setVisible(look == Look::Over);
    if (auto down = button.getChildByName("downState"))
        down->setVisible(look == Look::Down);
}

}
