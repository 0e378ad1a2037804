#pragma once
#include "core/model/ChipAmount.h"
#include "core/model/StakeRow.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TextField;
}

namespace pelorax {

// Money as the screens show it, digit grouping, fitting a text to one line and the
// quick-play stake. Below 2^53, where a 64-bit real holds every whole amount exactly, a
// money text is what the 64-bit rule gives, operation for operation, whether the amount
// comes as a real or as a chip amount. From 2^53 up both are worked on as exact decimals
// (a real through the shortest decimal text that gives it back), so that the two forms
// agree there too and nothing ever shows as an exponent, "Infinity" or "NaN".
class UIHelpers {
public:
    // Indexed by the power of 1000 the amount was divided by.
    static constexpr std::array<std::string_view, 22> postfixes { "", "K", "M", "B", "T", "Q", "QU", "S", "SP",
        "O", "N", "D", "UD", "DD", "TD", "QD", "QUD", "SD", "SPD", "OD", "ND", "V" };
    static constexpr std::array<std::string_view, 22> numbers { "", "Thousand", "Million", "Billion", "Trillion",
        "Quadrillion", "Quintillion", "Sextillion", "Septillion", "Octillion", "Nonillion", "Decillion",
        "Undecillion", "Duodecillion", "Tredecillion", "Quattuordecillion", "Quindecillion", "Sexdecillion",
        "Septendecillion", "Octodecillion", "Novemdecillion", "Vigintillion" };

    // Short form with a suffix: 1500 gives 1.5K with 2 decimals, 1K with none. A negative
    // value is never divided. A real that is not finite counts as 0.
    static std::string numberToConciseString(double value, int decimals);
    static std::string numberToConciseString(const ChipAmount& value, int decimals);
    template<std::integral T>
    static std::string numberToConciseString(T value, int decimals)
    {
        return numberToConciseString(ChipAmount(value), decimals);
    }

    // "$" and the short form with 2 decimals; "$-" and the short form of the absolute value
    // for a negative amount.
    static std::string numberToDollarString(double value);
    static std::string numberToDollarString(const ChipAmount& value);
    template<std::integral T>
    static std::string numberToDollarString(T value)
    {
        return numberToDollarString(ChipAmount(value));
    }

    // Long form with the name in upper case and no currency sign: 2500000 gives
    // "2.5 MILLION", 1500 gives "1 THOUSAND".
    static std::string numberToLongDollarString(double value);
    static std::string numberToLongDollarString(const ChipAmount& value);
    template<std::integral T>
    static std::string numberToLongDollarString(T value)
    {
        return numberToLongDollarString(ChipAmount(value));
    }

    // The integer part grouped by threes: "1234567" gives "1,234,567"; a fraction is
    // dropped, except that a text starting with "." comes back with a "0" in front.
    static std::string formatWithCommas(std::string_view digits);

    // Puts the text into the field and lowers its font size one point at a time until the
    // text takes one line; the smallest size tried is one above the floor (10 unless a
    // floor above 0 is given). False when even that size wraps. The centring flag and the
    // vertical position are accepted for the callers' sake and change nothing.
    static bool fitText(platform::TextField& field, const std::string& text, bool centre = false, double y = 0,
        int floor = 0);
    // As fitText; a text that does not fit on one line even at the smallest size is cut at
    // a whole character and ends in an ellipsis, so that it stays within the field's box.
    // False when it was cut.
    static bool fitTextOrCut(platform::TextField& field, const std::string& text, int floor = 0);
    // Puts the text into the field at the field's own size; a line wider than the box is
    // cut after whole characters and ends in an ellipsis. False when it was cut.
    static bool cutText(platform::TextField& field, const std::string& text);

    struct StakeChoice {
        ChipAmount minBlind;
        bool vip { false };
    };
    // The largest `minBuyIn` of the rows that is below the balance, or 0. Each row's
    // `minBuyIn` may be a decimal text or a number; rows without a readable one count not.
    static ChipAmount getHighestMinBuyIn(const ChipAmount& balance, const nlohmann::json& rows);
    // The quick-play stake from the stake list of the document class; a `minBlind` of 0
    // means that no table is affordable.
    static StakeChoice getHighestBuyInObj(const ChipAmount& balance);
    static StakeChoice getHighestBuyInObj(const ChipAmount& balance, const std::vector<StakeRow>& rows);
};

}
