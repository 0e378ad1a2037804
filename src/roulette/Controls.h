#pragma once
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/events/Subscription.h"

#include <array>
#include <memory>
#include <vector>

namespace pelorax {

// The roulette's chip panel: six chip buttons btnBet0 to btnBet5, button i standing for
// chip value i. Each button has three looks, `upState` (resting), `overState` (the pointer
// over it) and `downState` (pressed), and shows one at a time; the panel itself takes no
// pointer input.
class Controls : public platform::MovieClip {
public:
    static constexpr std::size_t kButtons = 6;

    Controls();

    // Button i, or none when the art has no such button.
    const std::shared_ptr<platform::Sprite>& btnBet(std::size_t i) const { return m_buttons.at(i); }
    const std::array<std::shared_ptr<platform::Sprite>, kButtons>& buttons() const { return m_buttons; }

private:
    enum class Look { Up,
        Over,
        Down };
    static void show(platform::Sprite& button, Look look);

    std::array<std::shared_ptr<platform::Sprite>, kButtons> m_buttons;
    std::vector<platform::Subscription> m_subscriptions;
};

}
