/*
 * Checks small named stores kept as JSON files in one folder. getLocal loads a store or returns
 * the one already in memory, callers change its data directly, and flush writes it to disk.
 * Restarting the sandbox stands for a new run, so what follows it must come from the file. Damaged
 * files give an empty, usable store and one warning.
 */
#include "platform/device/SharedObject.h"
#include "platform/log/Log.h"
#include "support/DeviceSandbox.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

using platform::SharedObject;

namespace {

// The temporary stream closes at the end of the statement, so the whole text is on file before the
// next load.
void writeRaw(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; }

// Collects warnings for as long as it lives. The sink holds this object's address, so the object
// must stay in place and remove the sink when it ends; lines is declared first so that it exists
// before the sink can fire.
struct Warnings {
    std::vector<std::string> lines;
    int sink = platform::Log::addSink([this](platform::LogLevel level, const std::string& line) {
        if (level == platform::LogLevel::Warning)
            lines.push_back(line);
    });
    ~Warnings() { platform::Log::removeSink(sink); }
};

}

TEST(SharedObject, KeepsItsDataAcrossRuns)
{
    test::DeviceSandbox sandbox;
    auto so = SharedObject::getLocal("pelorax");
    EXPECT_EQ(so, SharedObject::getLocal("pelorax"));
    EXPECT_TRUE(so->data.empty());
    so->data["sound"] = false;
    ASSERT_TRUE(so->flush());
    struct stat info {};
    ASSERT_EQ(::stat(so->path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    sandbox.restart();
    auto again = SharedObject::getLocal("pelorax");
    // The old pointer is still held, so the new object cannot share its address and the comparison
    // is sound.
    EXPECT_NE(again, so);
    EXPECT_EQ(again->data["sound"], false);
}

TEST(SharedObject, SurvivesACrashMidWrite)
{
    test::DeviceSandbox sandbox;
    auto so = SharedObject::getLocal("pelorax");
    so->data["sound"] = true;
    ASSERT_TRUE(so->flush());

    Warnings warnings;
    // A crash while writing the next version leaves a half-written temporary file.
    writeRaw(so->path() + ".tmp", R"({"sound": fal)");
    sandbox.restart();
    auto after = SharedObject::getLocal("pelorax");
    EXPECT_EQ(after->data["sound"], true);
    // A leftover temporary file is not damage: the last complete version is read without a
    // warning.
    EXPECT_TRUE(warnings.lines.empty());
    after->data["sound"] = false;
    ASSERT_TRUE(after->flush());
    EXPECT_FALSE(std::filesystem::exists(after->path() + ".tmp"));

    // A file cut short (written by something else, or a disk fault) reads as empty.
    struct Case {
        const char* text;
    };
    // A text cut short, an empty file, and valid JSON that is not an object all count as damaged.
    for (auto& c : { Case { R"({"sound": fal)" }, Case { "" }, Case { "[1, 2]" } }) {
        writeRaw(after->path(), c.text);
        sandbox.restart();
        // Cleared just before the load, so the count of one belongs to this file alone.
        warnings.lines.clear();
        auto damaged = SharedObject::getLocal("pelorax");
        EXPECT_TRUE(damaged->data.is_object() && damaged->data.empty()) << c.text;
        ASSERT_EQ(warnings.lines.size(), 1u) << c.text;
        EXPECT_NE(warnings.lines[0].find("damaged"), std::string::npos);
        damaged->data["sound"] = true;
        EXPECT_TRUE(damaged->flush());
    }
}

TEST(SharedObject, NamesCannotLeaveTheFolder)
{
    test::DeviceSandbox sandbox;
    for (auto name : { "../escape", "/etc/passwd", "a/b", "..", "" }) {
        auto so = SharedObject::getLocal(name);
        // Whatever the name, the file must lie directly in the folder, not above it or in a
        // subfolder.
        EXPECT_EQ(std::filesystem::path(so->path()).parent_path(), std::filesystem::path(SharedObject::folder())) << name;
        so->data["x"] = 1;
        EXPECT_TRUE(so->flush()) << name;
    }
    // Turning the slash into an underscore would not be enough, as these two names would then
    // share one store.
    EXPECT_NE(SharedObject::getLocal("a/b"), SharedObject::getLocal("a_b"));
}
