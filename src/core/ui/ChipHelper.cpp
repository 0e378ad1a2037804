#include "core/ui/ChipHelper.h"

namespace pelorax {

std::vector<std::string> ChipHelper::getChipArray(const ChipAmount& amount)
{
    std::vector<std::string> chips;
    ChipAmount remaining = amount;
    while (remaining > 0 && chips.size() < kMaxChips) {
        // The highest denomination not above the amount: its first digit gives 1, 2 or 5,
        // its other digits the zeros.
        std::string digits = remaining.str();
        int lead = digits[0] - '0';
        int denomination = lead >= 5 ? 5 : lead >= 2 ? 2 : 1;
        auto zeros = static_cast<unsigned>(digits.size() - 1);
        int step = denomination == 5 ? 2 : denomination == 2 ? 1 : 0;
        chips.emplace_back(colours[(3 * zeros + static_cast<unsigned>(step)) % colours.size()]);
        remaining -= denomination * boost::multiprecision::pow(ChipAmount(10), zeros);
    }
    return chips;
}

}
