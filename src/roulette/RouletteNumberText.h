#pragma once
#include <algorithm>
#include <span>
#include <string>

namespace pelorax {

// How the roulette's displays write a number and tell its colour: 37 is zero and reads
// "0", 38 reads "00"; a number is red or black by the lists it is given, green otherwise.
struct RouletteNumberText {
    static std::string text(unsigned number)
    {
        if (number == 37)
            return "0";
        if (number == 38)
            return "00";
        return std::to_string(number);
    }

    // 'r', 'b' or 'g'.
    static char colour(unsigned number, std::span<const unsigned> reds, std::span<const unsigned> blacks)
    {
        if (std::find(reds.begin(), reds.end(), number) != reds.end())
            return 'r';
        if (std::find(blacks.begin(), blacks.end(), number) != blacks.end())
            return 'b';
        return 'g';
    }
};

}
