/*
 * Draws come from a replacement function when one is set, otherwise from one shared engine seeded
 * by the random device.
 */
#include "platform/time/Random.h"

namespace platform {

namespace {
std::mt19937& engine()
{
    static std::mt19937 e { std::random_device {}() };
    return e;
}
std::function<double()>& source()
{
    static std::function<double()> s;
    return s;
}
}

double Random::uniform()
{
    if (auto& s = source())
        return s();
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine());
}

void Random::setSource(std::function<double()> s) { source() = std::move(s); }
void Random::seed(unsigned value) { engine().seed(value); }
// The engine keeps its state; it is not seeded again.
void Random::reset() { source() = nullptr; }

}
