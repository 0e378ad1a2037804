#pragma once
#include <cstdlib>
#include <string_view>

namespace test {

// PELORAX_BENCH_SHORT=1 asks a benchmark for its shortest run: enough to see that it still
// runs to its end (scripts/test does so for every one), too little for figures to read.
inline bool shortBenchmark()
{
    const char* value = std::getenv("PELORAX_BENCH_SHORT");
    return value && *value && std::string_view(value) != "0";
}

}
