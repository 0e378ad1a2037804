#include "core/ui/UIHelpers.h"

#include "core/Pelorax.h"
#include "platform/display/TextField.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cmath>

namespace pelorax {

namespace {

constexpr int kLastIndex = 21;

ChipAmount pow10(unsigned n) { return boost::multiprecision::pow(ChipAmount(10), n); }

// An exact decimal: units / 10^scale.
struct Decimal {
    ChipAmount units;
    unsigned scale { 0 };
};

Decimal fromReal(double value)
{
    if (!std::isfinite(value))
        return {};
    // The shortest plain text that reads back as the same real: at most 309 digits before
    // the point and 1074 after it.
    char buffer[1100];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    std::string digits;
    Decimal d;
    bool fraction = false;
    for (char c : text) {
        if (c == '.') {
            fraction = true;
            continue;
        }
        digits += c;
        if (fraction)
            ++d.scale;
    }
    auto first = digits.find_first_not_of('0');
    // The digit text has no leading zero, which Boost would read as octal.
    d.units = first == std::string::npos ? ChipAmount(0) : ChipAmount(digits.substr(first));
    if (negative)
        d.units = -d.units;
    return d;
}

Decimal fromAmount(const ChipAmount& value) { return { value, 0 }; }

// Divides by 1000 while the value is at least 1000, up to the last suffix; the count.
int divideByThousands(Decimal& d)
{
    int index = 0;
    while (index < kLastIndex && d.units >= 1000 * pow10(d.scale)) {
        d.scale += 3;
        ++index;
    }
    return index;
}

// The value in thousandths, rounded half up (toward the larger value).
ChipAmount roundToThousandths(const Decimal& d)
{
    if (d.scale <= 3)
        return d.units * pow10(3 - d.scale);
    ChipAmount step = pow10(d.scale - 3);
    ChipAmount twice = 2 * d.units + step;
    ChipAmount divisor = 2 * step;
    ChipAmount quotient = twice / divisor;
    if (twice < 0 && quotient * divisor != twice)
        quotient -= 1;
    return quotient;
}

// A value rounded to thousandths in its shortest form: sign, whole part and the
// fraction digits without trailing zeros.
struct Written {
    bool negative { false };
    std::string whole;
    std::string fraction;
};

Written write(ChipAmount thousandths)
{
    Written w;
    w.negative = thousandths < 0;
    if (w.negative)
        thousandths = -thousandths;
    w.whole = ChipAmount(thousandths / 1000).str();
    auto rest = static_cast<unsigned>(thousandths % 1000);
    w.fraction = { static_cast<char>('0' + rest / 100), static_cast<char>('0' + rest / 10 % 10),
        static_cast<char>('0' + rest % 10) };
    w.fraction.erase(w.fraction.find_last_not_of('0') + 1);
    return w;
}

// "-0" is no number a player should see: a negative value that shows as zero shows as 0.
std::string withSign(const Written& w, std::string text)
{
    if (w.negative && text.find_first_not_of("0.") != std::string::npos)
        return "-" + text;
    return text;
}

std::string concise(Decimal d, int decimals)
{
    int index = divideByThousands(d);
    Written w = write(roundToThousandths(d));
    std::string text = w.whole;
    if (!w.fraction.empty() && index != 0 && decimals > 0) {
        std::string kept = w.fraction.substr(0, static_cast<std::size_t>(decimals));
        if (kept.find_first_not_of('0') != std::string::npos)
            text += "." + kept;
    }
    return withSign(w, text) + std::string(UIHelpers::postfixes[static_cast<std::size_t>(index)]);
}

std::string dollar(const Decimal& d)
{
    if (d.units < 0)
        return "$-" + concise({ -d.units, d.scale }, 2);
    return "$" + concise(d, 2);
}

std::string longForm(Decimal d)
{
    int index = divideByThousands(d);
    Written w = write(roundToThousandths(d));
    std::string text = w.whole;
    if (!w.fraction.empty() && index != 1)
        text += "." + w.fraction.substr(0, 2);
    text = withSign(w, text);
    if (index == 0)
        return text;
    std::string name(UIHelpers::numbers[static_cast<std::size_t>(index)]);
    for (auto& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text + " " + name;
}

}

std::string UIHelpers::numberToConciseString(double value, int decimals) { return concise(fromReal(value), decimals); }
std::string UIHelpers::numberToConciseString(const ChipAmount& value, int decimals)
{
    return concise(fromAmount(value), decimals);
}

std::string UIHelpers::numberToDollarString(double value) { return dollar(fromReal(value)); }
std::string UIHelpers::numberToDollarString(const ChipAmount& value) { return dollar(fromAmount(value)); }

std::string UIHelpers::numberToLongDollarString(double value) { return longForm(fromReal(value)); }
std::string UIHelpers::numberToLongDollarString(const ChipAmount& value) { return longForm(fromAmount(value)); }

std::string UIHelpers::formatWithCommas(std::string_view digits)
{
    std::string text(digits);
    auto point = text.find('.');
    if (point == 0)
        return "0" + text;
    if (point != std::string::npos)
        text.resize(point);
    std::string sign;
    if (!text.empty() && text.front() == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    std::string groups;
    while (text.size() > 3) {
        groups = "," + text.substr(text.size() - 3) + groups;
        text.resize(text.size() - 3);
    }
    return sign + text + groups;
}

bool UIHelpers::fitText(platform::TextField& field, const std::string& text, bool, double, int floor)
{
    int limit = floor > 0 ? floor : 10;
    field.setMultiline(true);
    field.setWordWrap(true);
    field.setText(text);
    int size = field.defaultTextFormat().size;
    bool fits = true;
    while (size > limit) {
        field.setFontSize(size);
        if (field.numLines() <= 1)
            break;
        --size;
        if (size <= limit)
            fits = false;
    }
    field.setMultiline(false);
    field.setWordWrap(false);
    return fits;
}

ChipAmount UIHelpers::getHighestMinBuyIn(const ChipAmount& balance, const nlohmann::json& rows)
{
    ChipAmount best = 0;
    if (!rows.is_array())
        return best;
    for (auto& row : rows) {
        if (!row.is_object())
            continue;
        auto it = row.find("minBuyIn");
        if (it == row.end())
            continue;
        auto minBuyIn = chipAmountFromJson(*it);
        if (minBuyIn && *minBuyIn < balance && *minBuyIn > best)
            best = *minBuyIn;
    }
    return best;
}

UIHelpers::StakeChoice UIHelpers::getHighestBuyInObj(const ChipAmount& balance)
{
    auto* document = Pelorax::getInstance();
    if (!document)
        return {};
    return getHighestBuyInObj(balance, document->getTables());
}

UIHelpers::StakeChoice UIHelpers::getHighestBuyInObj(const ChipAmount& balance, const std::vector<StakeRow>& rows)
{
    StakeChoice choice;
    auto pass = [&](auto qualifies) {
        for (auto& row : rows) {
            if (!qualifies(row))
                continue;
            if (row.smallBlind > choice.minBlind)
                choice.minBlind = row.smallBlind;
            choice.vip = row.vip;
        }
    };
    // 2.2 × the maximum buy-in below the balance, on integers: 11 × maxBuyIn < 5 × balance.
    ChipAmount fiveBalances = 5 * balance;
    pass([&](const StakeRow& row) { return 11 * row.maxBuyIn < fiveBalances; });
    if (choice.minBlind == 0)
        pass([&](const StakeRow& row) { return row.minBuyIn < balance; });
    return choice;
}

}
