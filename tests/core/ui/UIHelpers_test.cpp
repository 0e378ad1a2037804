#include "core/ui/UIHelpers.h"

#include "platform/display/TextField.h"
#include "platform/text/Font.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

using namespace pelorax;

namespace {

ChipAmount tenTo(unsigned n) { return boost::multiprecision::pow(ChipAmount(10), n); }

// The same value given as a real and, when it is whole, as the chip amount the server
// meant by it (its shortest decimal) must read alike.
struct MoneyCase {
    double value;
    std::string expected;
};

void expectBothForms(const MoneyCase& c, const std::function<std::string(double)>& real,
    const std::function<std::string(const ChipAmount&)>& amount)
{
    EXPECT_EQ(real(c.value), c.expected) << c.value;
    if (std::floor(c.value) == c.value) {
        EXPECT_EQ(amount(*chipAmountFromJson(nlohmann::json(c.value))), c.expected) << c.value;
    }
}

// 16,099,500 / 1000 / 1000 is just below 16.0995 as a real: the 64-bit rule rounds it down.
constexpr double kFifthDigitFive = 16099500;
// From 2^53 up the shortest decimal counts, 57.1295 septillion, not the binary value just
// below it.
constexpr double kBeyondExactReals = 5.71295e25;

}

TEST(UIHelpers, ShortFormDividesRoundsToThreeDecimalsThenCuts)
{
    const MoneyCase twoDecimals[] = {
        { 0, "0" }, { 999, "999" }, { 999.5, "999" }, { 1000, "1K" }, { 1005, "1K" }, { 1500, "1.5K" },
        { 1999, "1.99K" }, { 12345, "12.34K" }, { 999500, "999.5K" }, { 1234567, "1.23M" }, { 25e9, "25B" },
        // Rounding to three decimals comes before the cut.
        { 999999.6, "1000K" }, { 999.9996, "1000" },
        // The kept digits are cut, not rounded, and a kept trailing zero stays.
        { 1201, "1.20K" }, { 1010, "1.01K" },
        // A negative value is never divided; only the dollar form handles the sign.
        { -1500, "-1500" }, { -0.4, "0" },
        { kFifthDigitFive, "16.09M" }, { kBeyondExactReals, "57.13SP" },
    };
    for (auto& c : twoDecimals)
        expectBothForms(
            c, [](double v) { return UIHelpers::numberToConciseString(v, 2); },
            [](const ChipAmount& v) { return UIHelpers::numberToConciseString(v, 2); });

    const MoneyCase noDecimals[] = { { 1500, "1K" }, { 2500000, "2M" }, { 999.5, "999" } };
    for (auto& c : noDecimals)
        expectBothForms(
            c, [](double v) { return UIHelpers::numberToConciseString(v, 0); },
            [](const ChipAmount& v) { return UIHelpers::numberToConciseString(v, 0); });
}

TEST(UIHelpers, DollarAndLongForms)
{
    const MoneyCase dollars[] = { { -1500, "$-1.5K" }, { 0, "$0" }, { 500, "$500" }, { 2500, "$2.5K" },
        { 250000, "$250K" }, { 1250000, "$1.25M" }, { 4.99, "$4" } /* no fraction below 1000 */, { -0.0, "$0" },
        { kFifthDigitFive, "$16.09M" }, { -kFifthDigitFive, "$-16.09M" }, { kBeyondExactReals, "$57.13SP" } };
    for (auto& c : dollars)
        expectBothForms(c, [](double v) { return UIHelpers::numberToDollarString(v); },
            [](const ChipAmount& v) { return UIHelpers::numberToDollarString(v); });

    const MoneyCase longForms[] = { { 5, "5" }, { 999.5, "999.5" }, { 1500, "1 THOUSAND" }, { 99999, "99 THOUSAND" },
        { 1234567, "1.23 MILLION" }, { 2500000, "2.5 MILLION" }, { 25e9, "25 BILLION" }, { 2001000, "2.00 MILLION" },
        { kFifthDigitFive, "16.09 MILLION" }, { kBeyondExactReals, "57.13 SEPTILLION" } };
    for (auto& c : longForms)
        expectBothForms(c, [](double v) { return UIHelpers::numberToLongDollarString(v); },
            [](const ChipAmount& v) { return UIHelpers::numberToLongDollarString(v); });

    EXPECT_EQ(UIHelpers::numberToDollarString(1500), "$1.5K"); // a plain integer goes the exact way
    EXPECT_EQ(UIHelpers::numberToLongDollarString(ChipAmount(3) * tenTo(63)), "3 VIGINTILLION");
}

TEST(UIHelpers, HugeAmountsStayPlainDigitsBeforeTheLastSuffix)
{
    EXPECT_EQ(UIHelpers::numberToDollarString(1.5e66), "$1500V");
    EXPECT_EQ(UIHelpers::numberToDollarString(ChipAmount(15) * tenTo(65)), "$1500V");
    EXPECT_EQ(UIHelpers::numberToDollarString(tenTo(100)), "$1" + std::string(37, '0') + "V");
    // Beyond the largest real: still exact digits.
    EXPECT_EQ(UIHelpers::numberToDollarString(tenTo(400) + 1), "$1" + std::string(337, '0') + "V");
    EXPECT_EQ(UIHelpers::numberToLongDollarString(-tenTo(30)), "-1" + std::string(30, '0'));

    const double reals[] = { 1e21, 1e300, std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::nan(""), 5e-324 };
    for (double r : reals) {
        for (auto text : { UIHelpers::numberToDollarString(r), UIHelpers::numberToConciseString(r, 2),
                 UIHelpers::numberToLongDollarString(r) }) {
            // Digits, then at most a suffix or a name in capitals: no exponent, "inf" or "nan".
            auto rest = text.substr(std::min(text.size(), text.find_first_not_of("$-0123456789.")));
            EXPECT_EQ(rest.find_first_not_of(" ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << r << " gave " << text;
            EXPECT_LT(text.size(), 300u);
        }
    }
    EXPECT_EQ(UIHelpers::numberToDollarString(1e21), "$1S");
    EXPECT_EQ(UIHelpers::numberToDollarString(std::nan("")), "$0");
    EXPECT_EQ(UIHelpers::numberToDollarString(5e-324), "$0");
}

TEST(UIHelpers, CommasGroupTheIntegerPart)
{
    const std::pair<std::string, std::string> cases[] = { { "123", "123" }, { "1234567", "1,234,567" },
        { "1234.56", "1,234" }, { ".5", "0.5" }, { "-500", "-500" }, { "-100000", "-100,000" }, { "", "" },
        { "1000", "1,000" }, { "123456789012345678901234567890", "123,456,789,012,345,678,901,234,567,890" } };
    for (auto& [digits, expected] : cases)
        EXPECT_EQ(UIHelpers::formatWithCommas(digits), expected) << digits;
}

namespace {

struct FitField {
    platform::TextField field;
    explicit FitField(int size, double width)
    {
        platform::TextFormat format;
        format.size = size;
        field.setDefaultTextFormat(format);
        field.setBoxSize(width, 40);
    }
};

const std::string kLong = "The quick brown fox jumps over the lazy dog";

}

TEST(UIHelpers, FitTextShrinksToOneAboveTheFloor)
{
    struct Case {
        int start;
        double width;
        int floor;
        bool fits;
        int finalSize;
    };
    const Case cases[] = {
        { 20, 60, 0, false, 11 },  // never fits: 20 down to 11, never 10
        { 20, 60, 11, false, 12 }, // the seats' floor
        { 10, 60, 0, true, 10 },   // at or below the floor: left alone, reported as fitting
        { 20, 2000, 0, true, 20 }, // fits at once
    };
    for (auto& c : cases) {
        FitField f(c.start, c.width);
        EXPECT_EQ(UIHelpers::fitText(f.field, kLong, false, 0, c.floor), c.fits) << c.start << "/" << c.floor;
        EXPECT_EQ(f.field.fontSize(), c.finalSize) << c.start << "/" << c.floor;
        EXPECT_EQ(f.field.text(), kLong);
        EXPECT_FALSE(f.field.multiline());
        EXPECT_FALSE(f.field.wordWrap());
    }
}

TEST(UIHelpers, FitTextStopsAtTheFirstSizeThatFits)
{
    // A box just wide enough for the text on one line at size 14.
    double width = platform::Font::measure(kLong, 14, false) + 2 * platform::TextField::kGutter + 0.5;
    FitField f(20, width);
    EXPECT_TRUE(UIHelpers::fitText(f.field, kLong));
    EXPECT_EQ(f.field.fontSize(), 14);
}

// What fits at some size is only shrunk; what does not fit even at the smallest is cut
// after whole characters, a letter of two bytes included, and ends in an ellipsis that
// stays inside the box.
TEST(UIHelpers, FitTextOrCutAndCutTextCutAtAWholeCharacterWithAnEllipsisOnlyWhenTheTextIsTooWide)
{
    FitField fits(20, platform::Font::measure(kLong, 14, false) + 2 * platform::TextField::kGutter + 0.5);
    EXPECT_TRUE(UIHelpers::fitTextOrCut(fits.field, kLong));
    EXPECT_EQ(fits.field.text(), kLong);

    const std::string name = "Zo\xC3\xAB\xC3\xAB\xC3\xAB\xC3\xAB\xC3\xAB\xC3\xAB\xC3\xAB\xC3\xAB Quinn";
    const std::string ellipsis = "\u2026";
    for (double width : { 40.0, 60.0, 90.0 }) {
        FitField cut(20, width);
        EXPECT_FALSE(UIHelpers::fitTextOrCut(cut.field, name));
        auto& shown = cut.field.text();
        ASSERT_GT(shown.size(), ellipsis.size());
        auto kept = shown.substr(0, shown.size() - ellipsis.size());
        EXPECT_EQ(shown.substr(kept.size()), ellipsis) << shown;
        EXPECT_EQ(name.substr(0, kept.size()), kept) << shown;
        EXPECT_NE(static_cast<unsigned char>(name[kept.size()]) & 0xC0, 0x80) << "cut inside a letter: " << shown;
        EXPECT_LE(cut.field.textWidth(), width - 2 * platform::TextField::kGutter) << shown;
        EXPECT_EQ(cut.field.fontSize(), 11);
    }
    // cutText keeps the field's size and only cuts.
    FitField kept(20, 90);
    EXPECT_FALSE(UIHelpers::cutText(kept.field, name));
    EXPECT_EQ(kept.field.fontSize(), 20);
    EXPECT_LE(kept.field.textWidth(), 90 - 2 * platform::TextField::kGutter);
    EXPECT_TRUE(UIHelpers::cutText(kept.field, "Zo"));
    EXPECT_EQ(kept.field.text(), "Zo");
}

namespace {

StakeRow row(int smallBlind, int minBuyIn, int maxBuyIn, bool vip = false)
{
    return { smallBlind, smallBlind * 2, minBuyIn, maxBuyIn, vip };
}

}

TEST(UIHelpers, QuickPlayStakeTakesTheLargestAffordableSmallBlind)
{
    const std::vector<StakeRow> rows { row(10, 200, 1000), row(20, 4000, 2000) };
    struct Case {
        long long balance;
        int minBlind;
    };
    const Case cases[] = {
        { 4401, 20 }, // 2.2 × 2000 = 4400 is below 4401
        { 4400, 10 }, // 4400 is not below 4400; 2200 is
        { 2200, 10 }, // no row passes 2.2 × max: the second pass, minimum buy-ins below 2200
        { 200, 0 },   // at every minimum buy-in: nothing affordable
        { 0, 0 },
    };
    for (auto& c : cases) {
        auto choice = UIHelpers::getHighestBuyInObj(c.balance, rows);
        EXPECT_EQ(choice.minBlind, c.minBlind) << c.balance;
        EXPECT_FALSE(choice.vip) << c.balance;
    }
    auto none = UIHelpers::getHighestBuyInObj(1000000, {});
    EXPECT_EQ(none.minBlind, 0);
    EXPECT_FALSE(none.vip);

    // The VIP flag is that of the last row that passed, whichever row gave the blind.
    auto mixed = UIHelpers::getHighestBuyInObj(1000000, { row(50, 100, 1000, true), row(10, 100, 1000, false) });
    EXPECT_EQ(mixed.minBlind, 50);
    EXPECT_FALSE(mixed.vip);
    auto vip = UIHelpers::getHighestBuyInObj(1000000, { row(10, 100, 1000, false), row(50, 100, 1000, true) });
    EXPECT_TRUE(vip.vip);

    // Exact on integers however large: 11 × 10^30 < 5 × balance.
    std::vector<StakeRow> huge { { 7, 14, 1, tenTo(30), false } };
    EXPECT_EQ(UIHelpers::getHighestBuyInObj(ChipAmount(22) * tenTo(29) + 1, huge).minBlind, 7);
    EXPECT_EQ(UIHelpers::getHighestBuyInObj(ChipAmount(22) * tenTo(29), huge).minBlind, 7); // second pass
    EXPECT_EQ(UIHelpers::getHighestBuyInObj(1, huge).minBlind, 0);
}

TEST(UIHelpers, HighestMinBuyInReadsTextsAndNumbers)
{
    auto rows = nlohmann::json::parse(R"([
        {"minBuyIn": "100"}, {"minBuyIn": 400}, {"minBuyIn": 1000.0},
        {"minBuyIn": "123456789012345678901234567890"},
        {"minBuyIn": "lots"}, {"minBuyIn": null}, {"smallBlind": 5}, 7
    ])");
    struct Case {
        ChipAmount balance;
        ChipAmount expected;
    };
    const Case cases[] = {
        { 500, 400 }, { 401, 400 }, { 400, 100 }, { 100, 0 }, { 1001, 1000 },
        { tenTo(30), ChipAmount("123456789012345678901234567890") },
    };
    for (auto& c : cases)
        EXPECT_EQ(UIHelpers::getHighestMinBuyIn(c.balance, rows), c.expected) << c.balance;
    EXPECT_EQ(UIHelpers::getHighestMinBuyIn(500, nlohmann::json::object()), 0);
    EXPECT_EQ(UIHelpers::getHighestMinBuyIn(500, nlohmann::json()), 0);
}
