#pragma once
#include <string_view>

namespace pelorax {

// The player actions as the game server sends and receives them.
class Action {
public:
    static constexpr std::string_view FOLD = "FOLD";
    static constexpr std::string_view CHECK = "CHECK";
    static constexpr std::string_view CALL = "CALL";
    static constexpr std::string_view RAISE = "RAISE";
    static constexpr std::string_view RERAISE = "RERAISE";
    static constexpr std::string_view ALLIN = "ALLIN";
};

}
