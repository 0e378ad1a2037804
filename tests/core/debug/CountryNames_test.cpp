/*
 * Checks the mapping from country codes to names, with misspellings and repeated names kept as
 * they are.
 */
#include "core/debug/CountryNames.h"

#include <gtest/gtest.h>

using namespace pelorax;

TEST(CountryNames, NamesAreTheServersOwnIncludingTheirSpelling)
{
    // Some names belong to two codes, such as 178 and 180, and gaps such as 61 give "Unknown".
    const std::pair<int, std::string_view> cases[] = {
        { 1, "Argentina" }, { 20, "Honk Kong" }, { 65, "Bulagria" }, { 72, "Alegria" }, { 108, "Cote D'Ivoire" },
        { 181, "Nambia" }, { 190, "Norther Marina Islands" }, { 254, "Arghanistan" }, { 59, "United States" },
        { 178, "Mozambique" }, { 180, "Mozambique" }, { 152, "Kyrgyzstan" }, { 261, "Kyrgyzstan" },
        { 3, "Azerbaijan" }, { 82, "Azerbaijan" }, { 60, "Macedonia" }, { 162, "Macedonia" },
        { 0, "Unknown" }, { 61, "Unknown" }, { 62, "Unknown" }, { 98, "Unknown" }, { 221, "Unknown" },
        { 225, "Unknown" }, { 230, "Unknown" }, { 262, "Unknown" }, { -1, "Unknown" },
    };
    for (auto& [code, name] : cases)
        EXPECT_EQ(CountryNames::getCountryName(code), name) << code;

    int named = 0;
    // Goes past both ends of the table and counts codes, not distinct names, so repeats count
    // twice.
    for (int code = -5; code <= 300; ++code)
        named += CountryNames::getCountryName(code) != "Unknown";
    EXPECT_EQ(named, 248);
}
