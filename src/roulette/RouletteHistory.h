#pragma once
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace pelorax {

// The board of the last ten winning numbers, newest first in txtBet1. Each slot shows its
// number in the number's colour: red to the left, black in white to the right, zero in
// green in the middle on a pale slot, so that the column reads like a roulette's result
// board.
class RouletteHistory : public platform::MovieClip {
public:
    static constexpr std::size_t kSlots = 10;
    static constexpr std::uint32_t kRedColour = 0xBF0016;
    static constexpr std::uint32_t kBlackColour = 0xFFFFFF;
    static constexpr std::uint32_t kZeroColour = 0x0C5E07;
    // The dark green of zero is read on a pale slot of its own.
    static constexpr std::uint32_t kZeroSlotColour = 0xD5E5D0;

    RouletteHistory();

    // Keeps the red and black numbers and empties all ten slots; the numbers shown so far
    // are kept and come back at the next setNumber.
    void prepare(std::span<const unsigned> reds, std::span<const unsigned> blacks);
    // Puts the number first, keeps the newest ten, and redraws every slot that has one.
    void setNumber(unsigned number);
    // Draws one slot (0 for txtBet1) with a number.
    void _setNumber(std::size_t slot, unsigned number);

    const std::vector<unsigned>& numbers() const { return m_numbers; }
    const std::array<std::shared_ptr<platform::TextField>, kSlots>& txtDisplays() const { return m_txtDisplays; }

private:
    std::array<std::shared_ptr<platform::TextField>, kSlots> m_txtDisplays;
    std::vector<unsigned> m_numbers;
    std::vector<unsigned> m_reds;
    std::vector<unsigned> m_blacks;
};

}
