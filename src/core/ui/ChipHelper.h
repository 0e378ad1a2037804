#pragma once
#include "core/model/ChipAmount.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

// Which chip pictures show an amount: chips of 1, 2 and 5 times a power of ten, largest
// first, each named by its colour (the frame labels of the chip picture).
class ChipHelper {
public:
    static constexpr std::size_t kMaxChips = 10;
    // Position 3 × zeros + 0, 1 or 2 (for a leading 1, 2 or 5), modulo 12: the colours
    // repeat every four powers of ten.
    static constexpr std::array<std::string_view, 12> colours { "whiteChip", "lightBlueChip", "pinkChip",
        "purpleChip", "yellowChip", "orangeChip", "greenChip", "blueChip", "redChip", "blackChip", "greyChip",
        "goldChip" };

    // At most kMaxChips names; what is left after the last chip is shown by none. An
    // amount of zero or below gives no chips.
    static std::vector<std::string> getChipArray(const ChipAmount& amount);
};

}
