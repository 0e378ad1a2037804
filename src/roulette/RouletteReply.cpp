/*
 * Converts single JSON values through the shared parsers and puts 0 in place of a number or amount
 * they cannot read.
 */
#include "roulette/RouletteReply.h"

#include "core/server/ReplyFields.h"
#include "core/stores/ReplyNumbers.h"

#include <limits>

namespace pelorax {

std::optional<unsigned> RouletteReply::unsignedNumber(const nlohmann::json& value)
{
    auto n = ReplyNumbers::whole(value);
    // The range is tested on the wide signed value, before the cast: a cast of -1 would wrap to
    // the largest unsigned and pass for an id.
    if (!n || *n < 0 || *n > static_cast<long long>(std::numeric_limits<unsigned>::max()))
        return std::nullopt;
    return static_cast<unsigned>(*n);
}

double RouletteReply::toReal(const nlohmann::json& value) { return ReplyNumbers::real(value).value_or(0.0); }

ChipAmount RouletteReply::toChipAmount(const nlohmann::json& value) { return chipAmountFromJson(value).value_or(ChipAmount(0)); }

std::string RouletteReply::toText(const nlohmann::json& value) { return ReplyFields::text(value); }

}
