/*
 * Checks the split of an amount into named chips, largest value first and ten at most. Zero and
 * negative amounts give no chips.
 */
#include "core/ui/ChipHelper.h"

#include <gtest/gtest.h>

using namespace pelorax;

TEST(ChipHelper, CutsAmountsIntoAtMostTenChipsLargestFirst)
{
    using Names = std::vector<std::string>;
    struct Case {
        ChipAmount amount;
        Names chips;
    };
    // 1234 is 1000 + 200 + 20 + 10 + 2 + 2, hence six chips. The steps run 1, 2, 5 per power of
    // ten, so twelve colours cover four powers and then repeat: 50000 is pink like 5.
    const Case cases[] = {
        { 7, { "pinkChip", "lightBlueChip" } },
        { 12, { "purpleChip", "lightBlueChip" } },
        { 1234, { "blackChip", "blueChip", "yellowChip", "purpleChip", "lightBlueChip", "lightBlueChip" } },
        // 5000, 2000, 2000, 500, 200, 200, 50, 20, 20, 5: the last 4 is not shown.
        { 9999, { "goldChip", "greyChip", "greyChip", "redChip", "blueChip", "blueChip", "orangeChip", "yellowChip",
                    "yellowChip", "pinkChip" } },
        { 0, {} },
        { -5, {} },
        { 100000000, { "whiteChip" } },
        { 10000, { "whiteChip" } },
        { 50000, { "pinkChip" } },
        { 300, { "blueChip", "greenChip" } },
        // Forty zeros: ten times around the twelve colours.
        { boost::multiprecision::pow(ChipAmount(10), 40), { "whiteChip" } },
    };
    for (auto& c : cases)
        EXPECT_EQ(ChipHelper::getChipArray(c.amount), c.chips) << c.amount;
}
