/*
 * Turns a JSON value into a number by trying its kinds in turn: integer, real, then text. Whatever
 * is out of range or not wholly numeric ends as nullopt, which toInt replaces with its fallback.
 */
#include "core/stores/ReplyNumbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace pelorax {

std::optional<long long> ReplyNumbers::whole(const nlohmann::json& value)
{
    if (value.is_number_integer()) {
        // A larger unsigned value, such as 9223372036854775808, does not fit long long and gives
        // nothing.
        if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
            return std::nullopt;
        return value.get<long long>();
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // Casting a real beyond the range of long long is undefined, so the bound stays just below
        // 2^63, about 9.22e18. Within it, -2.9 becomes -2.
        if (std::isfinite(d) && std::fabs(d) < 9e18)
            return static_cast<long long>(d);
        return std::nullopt;
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        long long n = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        // The text must be used up to its end: "12" gives 12, but "12.5", "12 " and "+12" give
        // nothing.
        if (!text.empty() && ec == std::errc() && end == text.data() + text.size())
            return n;
    }
    return std::nullopt;
}

int ReplyNumbers::toInt(const nlohmann::json& value, int fallback)
{
    auto n = whole(value);
    // 3000000000 becomes INT_MAX, 2147483647, instead of wrapping.
    return n ? static_cast<int>(std::clamp<long long>(*n, INT_MIN, INT_MAX)) : fallback;
}

std::optional<double> ReplyNumbers::real(const nlohmann::json& value)
{
    if (value.is_number()) {
        double d = value.get<double>();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        double d = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
        // from_chars also accepts "inf" and "nan", so the result is tested for being finite.
        if (!text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(d))
            return d;
    }
    return std::nullopt;
}

}
