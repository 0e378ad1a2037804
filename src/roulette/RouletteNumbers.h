#pragma once
#include <array>

namespace pelorax {

// The fixed number lists of the single-zero roulette, 37 standing for zero everywhere.
// The three orders are one cyclic order of the wheel, read against its usual direction,
// each started where its user needs it: the level's list starts at 8 (the close-up takes
// neighbours from it, wrapping at both ends), the wheel at 15 (a number's pocket offset is
// 4 times its position here) and the racetrack at 36 (a spot covers two places either side).
// They are kept apart on purpose: starting all three at one number would move the
// offsets and the neighbours.
struct RouletteNumbers {
    using Order = std::array<unsigned, 37>;

    static constexpr unsigned kZero = 37;

    static constexpr Order levelOrder { 8, 30, 11, 36, 13, 27, 6, 34, 17, 25, 2, 21, 4, 19, 15, 32, 37, 26, 3, 35, 12,
        28, 7, 29, 18, 22, 9, 31, 14, 20, 1, 33, 16, 24, 5, 10, 23 };
    static constexpr Order wheelOrder { 15, 32, 37, 26, 3, 35, 12, 28, 7, 29, 18, 22, 9, 31, 14, 20, 1, 33, 16, 24, 5,
        10, 23, 8, 30, 11, 36, 13, 27, 6, 34, 17, 25, 2, 21, 4, 19 };
    static constexpr Order racetrackOrder { 36, 13, 27, 6, 34, 17, 25, 2, 21, 4, 19, 15, 32, 37, 26, 3, 35, 12, 28, 7,
        29, 18, 22, 9, 31, 14, 20, 1, 33, 16, 24, 5, 10, 23, 8, 30, 11 };

    static constexpr std::array<unsigned, 18> reds { 1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36 };
    static constexpr std::array<unsigned, 18> blacks { 2, 4, 6, 8, 10, 11, 13, 15, 17, 20, 22, 24, 26, 28, 29, 31, 33,
        35 };
};

}
