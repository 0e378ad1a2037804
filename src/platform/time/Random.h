#pragma once
#include <functional>
#include <random>

namespace platform {

// Uniform numbers in [0, 1). The source can be replaced, so that tests choose the draws.
class Random {
public:
    static double uniform();
    static void setSource(std::function<double()> source);
    static void seed(unsigned value);
    static void reset();
};

}
