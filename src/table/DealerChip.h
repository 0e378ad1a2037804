#pragma once
#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"

#include <array>
#include <memory>
#include <vector>

namespace pelorax {

class HouseEvent;

// The dealer button: hidden until the first hand starts, then gliding to the dealer's
// seat at the start of every hand. Each glide starts from the target of the one before,
// not from wherever the button happens to be.
class DealerChip : public platform::MovieClip {
public:
    // The button's place at each seat, in the table screen's coordinates: entry k for
    // seat k + 1.
    static constexpr std::array<platform::Point, 9> dealChipPos { {
        { 572.05, 282 }, { 774.1, 326 }, { 816.15, 394.05 }, { 708.1, 427.05 }, { 602.1, 453.05 },
        { 410.05, 453.05 }, { 186, 397.05 }, { 229, 328 }, { 429.05, 282 } } };
    static constexpr platform::Point startPos { 517.85, 218.75 };

    DealerChip();
    ~DealerChip() override;

    int dealerXPos() const { return m_dealerXPos; }
    int dealerYPos() const { return m_dealerYPos; }

private:
    void onReceiveNewGameRound(HouseEvent& e);
    void moveDealer(int seat);

    int m_dealerXPos;
    int m_dealerYPos;
    std::shared_ptr<platform::Tween> m_moveDealerChip;
    std::shared_ptr<platform::Tween> m_moveDealerChipY;
    std::vector<platform::Subscription> m_lifecycle;
    platform::Subscription m_newRound;
};

}
