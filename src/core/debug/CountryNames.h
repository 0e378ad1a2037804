#pragma once
#include <string_view>

namespace pelorax {

// The country of a player as the management API numbers it (profile key `country`), by
// name. The names are shown exactly as the servers' table has them.
class CountryNames {
public:
    static constexpr int kLastCode = 261;
    // "Unknown" for a code without a name (0, the gaps, negative and larger codes).
    static std::string_view getCountryName(int code);
};

}
