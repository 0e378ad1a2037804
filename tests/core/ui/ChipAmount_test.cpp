/*
 * Checks how chip amounts are read from decimal texts and JSON values, and how they are turned
 * back into a double. Parsing gives an optional big integer, which the tests dereference after a
 * fatal check and compare through its decimal text, so no digit is lost on the way to the
 * comparison.
 */
#include "core/model/ChipAmount.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

using namespace pelorax;

TEST(ChipAmount, ParsesDecimalTextsExactly)
{
    // What follows the point is dropped towards zero, so -1234.9 gives -1234. The exponent is
    // applied before that cut: 15E-1 is 1.5 and gives 1.
    const std::pair<std::string, std::string> good[] = {
        { "0", "0" }, { "123", "123" }, { "-45", "-45" }, { "+7", "7" },
        { "007", "7" }, // not octal
        { "1234.56", "1234" }, { "-1234.9", "-1234" }, { ".5", "0" }, { "5.", "5" },
        { "1.5e21", "1500000000000000000000" }, { "15E-1", "1" }, { "-0", "0" },
        { "123456789012345678901234567890123", "123456789012345678901234567890123" },
    };
    for (auto& [text, digits] : good) {
        auto amount = parseChipAmount(text);
        ASSERT_TRUE(amount) << text;
        EXPECT_EQ(toDecimalString(*amount), digits) << text;
    }
    // Spaces are not trimmed, and 1e99999 is refused although it is well formed.
    const std::string bad[] = { "", "-", ".", "abc", "1.2.3", " 1", "1 ", "0x10", "Infinity", "NaN", "1e", "1e+",
        "1e99999", "12a" };
    for (auto& text : bad)
        EXPECT_FALSE(parseChipAmount(text)) << text;
}

TEST(ChipAmount, ReadsJsonValuesWithoutBinaryNoise)
{
    using nlohmann::json;
    struct Case {
        json value;
        std::string digits;
    };
    const Case cases[] = {
        { json(42), "42" }, { json(-5), "-5" }, { json(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615" },
        { json("99"), "99" }, { json(1.5e21), "1500000000000000000000" }, { json(1e300), "1" + std::string(300, '0') },
        { json(2.75), "2" },
        // Beyond 64 bits the parser gives a real: its shortest digits are what the server wrote.
        { json::parse("12345678901234567890123"), "12345678901234568000000" },
    };
    for (auto& c : cases) {
        auto amount = chipAmountFromJson(c.value);
        ASSERT_TRUE(amount) << c.value.dump();
        EXPECT_EQ(toDecimalString(*amount), c.digits) << c.value.dump();
    }
    // Null, booleans, objects and arrays give no amount, not zero.
    for (auto& v : { json(), json(true), json::object(), json::array(), json("x") })
        EXPECT_FALSE(chipAmountFromJson(v)) << v.dump();
}

TEST(ChipAmount, NumberMirrorNeverBecomesInfinite)
{
    // 10^400 lies beyond the largest double, about 1.8 × 10^308, so the conversion has to stop at
    // that limit and keep the sign.
    ChipAmount huge = boost::multiprecision::pow(ChipAmount(10), 400);
    EXPECT_EQ(toNumber(huge), std::numeric_limits<double>::max());
    EXPECT_EQ(toNumber(-huge), -std::numeric_limits<double>::max());
    EXPECT_EQ(toNumber(ChipAmount(1500)), 1500.0);
}
