#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace test {

// Where a look test's pictures go: PELORAX_SNAPSHOT_DIR when set, else the test's
// temporary folder.
inline std::string snapshotPath(const std::string& name)
{
    const char* dir = std::getenv("PELORAX_SNAPSHOT_DIR");
    std::filesystem::path base = dir && *dir ? dir : ::testing::TempDir();
    std::filesystem::create_directories(base);
    return (base / (name + ".png")).string();
}

}
