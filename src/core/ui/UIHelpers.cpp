#include "core/ui/UIHelpers.h"

#include "core/Scenes.h"
#include "platform/display/TextField.h"
#include "platform/text/TextBound.h"
#include "platform/text/Utf8.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cmath>

namespace pelorax {

namespace {

constexpr int kLastIndex = 21;
// Below 2^53 a 64-bit real holds every whole amount exactly.
constexpr double kExactReals = 9007199254740992.0;

ChipAmount pow10(unsigned n) { return boost::multiprecision::pow(ChipAmount(10), n); }

// A value as the money texts write it, before they cut it: its sign, its whole digits
// and its fraction digits without trailing zeros, and the power of 1000 it was divided by.
struct Written {
    bool negative { false };
    std::string whole;
    std::string fraction;
    int index { 0 };
};

// The 64-bit rule, operation for operation: divide by 1000 while at least 1000, round to
// thousandths half up (toward the larger value), write the shortest decimal that reads
// back. Exact for every value below 2^53, where amounts are exact.
Written writtenAsReal(double value)
{
    Written w;
    while (value >= 1000 && w.index < kLastIndex) {
        value /= 1000;
        ++w.index;
    }
    double scaled = value * 1000;
    double whole = std::floor(scaled);
    if (scaled - whole >= 0.5)
        whole += 1;
    value = whole / 1000;
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    w.negative = !text.empty() && text.front() == '-';
    if (w.negative)
        text.remove_prefix(1);
    auto point = text.find('.');
    w.whole = std::string(text.substr(0, point));
    if (point != std::string_view::npos)
        w.fraction = std::string(text.substr(point + 1));
    return w;
}

// An exact decimal: units / 10^scale.
struct Decimal {
    ChipAmount units;
    unsigned scale { 0 };
};

// The shortest decimal that reads back as the real: what the server wrote, not the binary
// value next to it.
Decimal shortestDecimal(double value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    auto e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    bool negative = text.front() == '-';
    std::string digits;
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9')
            digits += c;
    // d.ddd × 10^exponent with digits.size() - 1 digits after the point.
    int shift = exponent - static_cast<int>(digits.size() - 1);
    Decimal d;
    d.units = ChipAmount(digits); // its first digit is not 0, which Boost would read as octal
    if (shift >= 0)
        d.units *= pow10(static_cast<unsigned>(shift));
    else
        d.scale = static_cast<unsigned>(-shift);
    if (negative)
        d.units = -d.units;
    return d;
}

// The same rule on exact decimals, for values from 2^53 up.
Written writtenExactly(Decimal d)
{
    Written w;
    while (w.index < kLastIndex && d.units >= 1000 * pow10(d.scale)) {
        d.scale += 3;
        ++w.index;
    }
    // In thousandths, rounded half up.
    ChipAmount thousandths;
    if (d.scale <= 3) {
        thousandths = d.units * pow10(3 - d.scale);
    } else {
        ChipAmount step = pow10(d.scale - 3);
        ChipAmount twice = 2 * d.units + step;
        ChipAmount divisor = 2 * step;
        thousandths = twice / divisor;
        if (twice < 0 && thousandths * divisor != twice)
            thousandths -= 1;
    }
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

// A real that is not finite counts as 0.
Written written(double value)
{
    if (!std::isfinite(value))
        value = 0;
    return std::fabs(value) < kExactReals ? writtenAsReal(value) : writtenExactly(shortestDecimal(value));
}

Written written(const ChipAmount& value)
{
    if (abs(value) < ChipAmount(static_cast<std::uint64_t>(kExactReals)))
        return writtenAsReal(value.convert_to<double>());
    return writtenExactly({ value, 0 });
}

// "-0" is no number a player should see: a negative value that shows as zero shows as 0.
std::string withSign(const Written& w, std::string text)
{
    if (w.negative && text.find_first_not_of("0.") != std::string::npos)
        return "-" + text;
    return text;
}

std::string concise(const Written& w, int decimals)
{
    std::string text = w.whole;
    if (!w.fraction.empty() && w.index != 0 && decimals > 0) {
        std::string kept = w.fraction.substr(0, static_cast<std::size_t>(decimals));
        if (kept.find_first_not_of('0') != std::string::npos)
            text += "." + kept;
    }
    return withSign(w, text) + std::string(UIHelpers::postfixes[static_cast<std::size_t>(w.index)]);
}

std::string dollar(double value)
{
    if (!std::isfinite(value))
        value = 0;
    return value < 0 ? "$-" + concise(written(-value), 2) : "$" + concise(written(value), 2);
}

std::string dollar(const ChipAmount& value)
{
    return value < 0 ? "$-" + concise(written(ChipAmount(-value)), 2) : "$" + concise(written(value), 2);
}

std::string longForm(const Written& w)
{
    std::string text = w.whole;
    if (!w.fraction.empty() && w.index != 1)
        text += "." + w.fraction.substr(0, 2);
    text = withSign(w, text);
    if (w.index == 0)
        return text;
    std::string name(UIHelpers::numbers[static_cast<std::size_t>(w.index)]);
    for (auto& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text + " " + name;
}

}

std::string UIHelpers::numberToConciseString(double value, int decimals) { return concise(written(value), decimals); }
std::string UIHelpers::numberToConciseString(const ChipAmount& value, int decimals) { return concise(written(value), decimals); }

std::string UIHelpers::numberToDollarString(double value) { return dollar(value); }
std::string UIHelpers::numberToDollarString(const ChipAmount& value) { return dollar(value); }

std::string UIHelpers::numberToLongDollarString(double value) { return longForm(written(value)); }
std::string UIHelpers::numberToLongDollarString(const ChipAmount& value) { return longForm(written(value)); }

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
    // No more of the text than the box can show at the floor size is laid out.
    field.setText(platform::TextBound::cut(text, field, limit));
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

bool UIHelpers::fitTextOrCut(platform::TextField& field, const std::string& text, int floor)
{
    fitText(field, text, false, 0, floor);
    return cutText(field, text);
}

bool UIHelpers::cutText(platform::TextField& field, const std::string& whole)
{
    // No more of the text than the box can show is laid out, however often.
    auto text = platform::TextBound::cut(whole, field);
    field.setText(text);
    double room = field.boxWidth() - 2 * platform::TextField::kGutter;
    if (text.empty() || field.textWidth() <= room)
        return true;
    static const std::string kEllipsis = "\u2026";
    auto cut = [&](std::size_t characters) {
        auto kept = text.substr(0, platform::Utf8::prefixBytes(text, characters));
        while (!kept.empty() && kept.back() == ' ')
            kept.pop_back();
        return kept + kEllipsis;
    };
    // The most whole characters that leave room for the ellipsis, found by halving.
    std::size_t fits = 0, tooMany = 0;
    for (unsigned char c : text)
        tooMany += (c & 0xC0) != 0x80;
    while (tooMany - fits > 1) {
        auto mid = fits + (tooMany - fits) / 2;
        field.setText(cut(mid));
        (field.textWidth() <= room ? fits : tooMany) = mid;
    }
    field.setText(cut(fits));
    return false;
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
    auto* scenes = Scenes::current();
    if (!scenes)
        return {};
    return getHighestBuyInObj(balance, scenes->getTables());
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
