#pragma once
#include <boost/multiprecision/cpp_int.hpp>

namespace pelorax {

// One stake of the lobby's stake list: the first table-list entry of each distinct pair
// of small blind and minimum buy-in, in reply order.
struct StakeRow {
    boost::multiprecision::cpp_int smallBlind;
    boost::multiprecision::cpp_int bigBlind;
    boost::multiprecision::cpp_int minBuyIn;
    boost::multiprecision::cpp_int maxBuyIn;
    bool vip { false };
};

}
