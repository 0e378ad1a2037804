#pragma once
#include <boost/multiprecision/cpp_int.hpp>
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace pelorax {

// A number of chips: an integer of any size. Amounts are values, never shared objects.
using ChipAmount = boost::multiprecision::cpp_int;

// Reads a decimal text exactly: an optional sign, digits, an optional fraction and an
// optional exponent ("1500", "-20", "1234.56", "1.5e21"). A fraction is cut off toward
// zero. Nothing else is accepted (no blanks, no hexadecimal, no "Infinity"); exponents
// beyond a few thousand digits are refused rather than grown without bound.
std::optional<ChipAmount> parseChipAmount(std::string_view text);

// A JSON value as a chip amount: a text as parseChipAmount reads it, an integer exactly,
// a real through the shortest decimal text that gives it back (so 1.5e21 is read as the
// server wrote it, not as the binary value next to it), cut toward zero. Anything else
// (null, flags, objects, a real that is not finite) gives nothing.
std::optional<ChipAmount> chipAmountFromJson(const nlohmann::json& value);

// The plain decimal text: digits with a leading "-" when negative, never an exponent.
std::string toDecimalString(const ChipAmount& amount);

// The nearest real, for the views that take the amount as a number; amounts beyond the
// largest real give the largest real, never infinity.
double toNumber(const ChipAmount& amount);

}
