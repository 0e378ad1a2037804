#include "core/channel/TableChannel.h"
#include "core/channel/TableMessages.h"
#include "platform/log/Log.h"
#include "support/ChannelHandMessages.h"

#include <gtest/gtest.h>

#include <random>

using namespace pelorax;
using json = nlohmann::json;

namespace {

// What every listener may rely on in a message that passed: seat numbers are whole
// numbers 1 to 9 wherever they stand, and collections kept by seat have ten entries.
void expectWellFormed(const json& v, const std::string& key = {})
{
    if (key == "seatNumber" || key == "seat" || key == "dealer" || key == "number") {
        if (!v.is_object()) {
            ASSERT_TRUE(v.is_number_integer()) << key << " " << v.dump();
            ASSERT_GE(v.get<int>(), 1);
            ASSERT_LE(v.get<int>(), 9);
        }
    }
    if (key == "players" && v.is_array() && !v.empty() && !v[0].is_object()) {
        ASSERT_EQ(v.size(), 10u);
    }
    if ((key == "hands" || key == "chips" || key == "playerActive" || key == "inGamePlayers") && v.is_array()) {
        ASSERT_EQ(v.size(), 10u);
    }
    if (v.is_object())
        for (auto& [k, child] : v.items())
            expectWellFormed(child, k);
    else if (v.is_array())
        for (auto& child : v)
            expectWellFormed(child, key == "winners" ? "seat" : std::string());
}

// One random change to a parsed message: a value replaced by one of another kind, a key
// removed, a list emptied or grown.
void mutate(json& v, std::mt19937& rng)
{
    std::uniform_int_distribution<int> pick(0, 99);
    if ((v.is_object() || v.is_array()) && !v.empty() && pick(rng) < 70) {
        std::uniform_int_distribution<std::size_t> at(0, v.size() - 1);
        auto i = at(rng);
        if (v.is_object()) {
            auto it = v.begin();
            std::advance(it, static_cast<std::ptrdiff_t>(i));
            if (it.key() != "eventName" && pick(rng) < 10) {
                v.erase(it);
                return;
            }
            mutate(it.value(), rng);
        } else {
            mutate(v[i], rng);
        }
        return;
    }
    static const std::vector<json> odd { nullptr, true, 0, -1, 10, 4.5, 1e300, "", "3", "ACE", "aS", json::array(), json::object(),
        json::array({ 1, 2 }), json { { "number", 11 } }, "18446744073709551616", 18446744073709551615ull, -9223372036854775807ll };
    v = odd[std::uniform_int_distribution<std::size_t>(0, odd.size() - 1)(rng)];
}

}

TEST(TableMessagesFuzz, RandomAndMutatedMessagesNeverCrashAndWhatPassesIsWellFormed)
{
    std::mt19937 rng(20261231);
    platform::Log::setThreshold(platform::LogLevel::Error);
    auto seeds = test::busyHandMessages();
    std::size_t passed = 0;
    constexpr int kMutated = 20000;
    for (int i = 0; i < kMutated; ++i) {
        auto message = json::parse(seeds[static_cast<std::size_t>(i) % seeds.size()]);
        int changes = 1 + i % 4;
        for (int c = 0; c < changes; ++c)
            mutate(message, rng);
        auto received = TableMessages::check(message);
        if (!received)
            continue;
        ++passed;
        expectWellFormed(received->data);
        if (HasFatalFailure()) {
            ADD_FAILURE() << message.dump();
            break;
        }
    }
    // Some mutants still pass (the check is not just refusing everything).
    EXPECT_GT(passed, 1000u);

    // Bytes: random ones, and recorded messages with bytes flipped, cut or repeated.
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        if (i % 2 == 0) {
            text.resize(static_cast<std::size_t>(i % 300));
            for (auto& ch : text)
                ch = static_cast<char>(byte(rng));
        } else {
            text = seeds[static_cast<std::size_t>(i) % seeds.size()];
            std::uniform_int_distribution<std::size_t> at(0, text.size() - 1);
            for (int k = 0; k < 1 + i % 5; ++k)
                text[at(rng)] = static_cast<char>(byte(rng));
            if (i % 7 == 0)
                text.resize(at(rng));
        }
        auto received = TableMessages::decode(TableChannel::deserialize(text));
        if (received)
            expectWellFormed(received->data);
    }
    // Deep nesting is parsed and released without running out of stack.
    std::string deep(100000, '[');
    EXPECT_FALSE(TableMessages::decode(deep));
    platform::Log::setThreshold(platform::LogLevel::Warning);
}
