/*
 * Turns server texts and JSON numbers into exact chip amounts and back. parseChipAmount collects
 * the digits from both sides of the point into one string and keeps the point and the exponent as
 * a shift, so the parsing itself uses no floating point. chipAmountFromJson sends texts and reals
 * through that parser and takes integers directly.
 */
#include "core/model/ChipAmount.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace pelorax {

namespace {

// No real amount comes near this; it bounds what a hostile text can make us build.
constexpr std::size_t kMaxDigits = 4096;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}

std::optional<ChipAmount> parseChipAmount(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string digits;
    std::size_t seen = 0;
    while (i < text.size() && isDigit(text[i])) {
        digits += text[i++];
        ++seen;
    }
    long fraction = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            digits += text[i++];
            ++fraction;
            ++seen;
        }
    }
    // Digits on either side of the point count, so ".5" and "12." pass, while "." and "-" do not.
    if (seen == 0)
        return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == text.size())
            return std::nullopt;
        while (i < text.size() && isDigit(text[i])) {
            // Stops growing once it reaches a million, so it cannot overflow; the remaining digits
            // are still read past.
            if (exponent < 1'000'000)
                exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;

    // The value is digits × 10^shift; a negative shift cuts digits off the end.
    long shift = exponent - fraction;
    // "1234.56" has the digits 123456 and shift -2, which leaves 1234; "5e-3" would cut more than
    // it has and becomes 0.
    if (shift < 0) {
        auto cut = static_cast<std::size_t>(-shift);
        digits.resize(cut >= digits.size() ? 0 : digits.size() - cut);
        shift = 0;
    }
    auto first = digits.find_first_not_of('0');
    // Zero leaves before the size check and the sign, so "0e9999999" and "-0.9" both give 0.
    if (first == std::string::npos)
        return ChipAmount(0);
    // Boost reads a leading zero as octal: hand it the significant digits only.
    digits.erase(0, first);
    // Checked before the power is computed. "1.5e21" counts as 2 digits plus a shift of 20, so 22.
    if (digits.size() + static_cast<std::size_t>(shift) > kMaxDigits)
        return std::nullopt;
    ChipAmount value(digits);
    if (shift > 0)
        value *= boost::multiprecision::pow(ChipAmount(10), static_cast<unsigned>(shift));
    if (negative)
        value = -value;
    return value;
}

std::optional<ChipAmount> chipAmountFromJson(const nlohmann::json& value)
{
    if (value.is_string())
        return parseChipAmount(value.get_ref<const std::string&>());
    // Tested first because is_number_integer is also true for unsigned values, and one above the
    // int64 range would not survive that branch.
    if (value.is_number_unsigned())
        return ChipAmount(value.get<std::uint64_t>());
    if (value.is_number_integer())
        return ChipAmount(value.get<std::int64_t>());
    if (value.is_number_float()) {
        double real = value.get<double>();
        if (!std::isfinite(real))
            return std::nullopt;
        char buffer[64];
        // Writes the shortest text that reads back as the same double, which fits well within 64
        // bytes; the parser accepts the "+" in "1.5e+21".
        auto result = std::to_chars(buffer, buffer + sizeof buffer, real);
        return parseChipAmount(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
    }
    return std::nullopt;
}

std::string toDecimalString(const ChipAmount& amount) { return amount.str(); }

double toNumber(const ChipAmount& amount)
{
    double real = amount.convert_to<double>();
    // Too large an amount converts to infinity; copysign keeps a negative one negative.
    if (std::isinf(real))
        return std::copysign(std::numeric_limits<double>::max(), real);
    return real;
}

}
