/*
 * Checks the debug log kept by Utils: how values become text, how marks and masking shape a line,
 * and how many lines stay. Log calls add to one shared ring, which getDebugTrace reads back as
 * joined text.
 */
#include "core/debug/Utils.h"

#include "platform/display/Sprite.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelorax;

namespace {

void fill(const std::string& prefix, int count)
{
    for (int i = 1; i <= count; ++i)
        Utils::log(prefix, i);
}

}

TEST(Utils, RingKeepsTheNewest121Lines)
{
    // One line more than the ring holds, so "call 1" drops out and so does anything left by
    // earlier tests.
    fill("call", 122);
    auto& ring = Utils::traceLog();
    ASSERT_EQ(ring.size(), 121u);
    EXPECT_EQ(ring.front(), "call 2");
    EXPECT_EQ(ring.back(), "call 122");
}

TEST(Utils, LevelMarkLeadsTheLine)
{
    Utils::debugWarn("a", 1);
    EXPECT_EQ(Utils::traceLog().back(), "# a 1");
    Utils::debug("x");
    EXPECT_EQ(Utils::traceLog().back(), "\xC2\xAC x");
    Utils::debugError("x");
    EXPECT_EQ(Utils::traceLog().back(), "@ x");
    Utils::debugInfo("x");
    EXPECT_EQ(Utils::traceLog().back(), "\xC2\xBB x");
}

TEST(Utils, ValuesTakeTheirTextForms)
{
    auto sprite = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> none;
    // A sprite gives its class name both by pointer and by value, a null pointer gives null, and
    // nested lists are flattened.
    Utils::log(nlohmann::json { { "chips", "100" } }, std::vector<int> { 1, 2, 3 }, true, 1.5, ChipAmount("123456789012345678901234567890"),
        sprite, *sprite, none, std::vector<std::vector<std::string>> { { "a", "b" }, { "c" } });
    EXPECT_EQ(Utils::traceLog().back(),
        R"({"chips":"100"} 1,2,3 true 1.5 123456789012345678901234567890 Sprite Sprite null a,b,c)");
}

TEST(Utils, SecretsNeverReachTheRing)
{
    platform::Log::addSecret("hunter2-token-0042");
    Utils::debugInfo("login with", "hunter2-token-0042");
    EXPECT_EQ(Utils::traceLog().back().find("hunter2-token-0042"), std::string::npos);
}

TEST(Utils, DebugTraceFiltersAndLimitsACopy)
{
    // These fill the ring, so "skip me" pushes out "t 1".
    fill("t", 121);
    Utils::log("skip me");
    // The newest line leaves the ring itself; the rest are filtered on a copy.
    EXPECT_EQ(Utils::getDebugTrace(true, 3), "t 119\nt 120\nt 121");
    EXPECT_EQ(Utils::traceLog().back(), "t 121");
    // The filter runs before the limit: "t 121" is removed first, then the last two are taken.
    EXPECT_EQ(Utils::getDebugTrace(false, 2, { "121" }), "t 119\nt 120");
    EXPECT_EQ(Utils::traceLog().size(), 120u);
    auto all = Utils::getDebugTrace(false);
    // The 120 remaining lines, "t 2" to "t 121", are joined by 119 line breaks.
    EXPECT_EQ(all.rfind("t 2\n", 0), 0u);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 119);
}
