#include "platform/device/Sound.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

using platform::Sound;

namespace {

// No test may need a sound card: the dummy driver plays into nothing.
struct DummyAudio : ::testing::Environment {
    void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { Sound::instance().shutdown(); }
};
const auto* const kAudio = ::testing::AddGlobalTestEnvironment(new DummyAudio);

}

TEST(Sound, EveryNamedSoundIsInTheLibrary)
{
    std::vector<std::string> names = { "card_whoosh_1", "card_whoosh_2", "card_whoosh_3", "chip_place", "chip_place_lots", "chip_stack",
        "turn", "countdown", "click", "doorbell", "knock", "roulette_button", "roulette_blocked", "roulette_bet_placed",
        "roulette_bet_over", "roulette_win", "roulette_lose", "roulette_spin", "roulette_no_more", "roulette_ball_moving",
        "roulette_ball_bounce" };
    for (int n = 0; n <= 36; ++n)
        names.push_back("roulette_cell" + std::to_string(n));
    for (auto& name : names)
        EXPECT_TRUE(Sound::instance().exists(name)) << name;
}

TEST(Sound, AMissingOrUnsafeNamePlaysNothing)
{
    std::vector<std::string> warnings;
    int sink = platform::Log::addSink([&](platform::LogLevel level, const std::string& line) {
        if (level == platform::LogLevel::Warning)
            warnings.push_back(line);
    });
    for (auto name : { "no_such_sound", "../sounds/click", "" }) {
        auto channel = Sound::instance().play(name);
        EXPECT_FALSE(channel.valid()) << name;
        EXPECT_FALSE(channel.playing()) << name;
        channel.stop(); // harmless
    }
    platform::Log::removeSink(sink);
    // Either no audio at all, or one warning a name; never a crash.
    EXPECT_FALSE(warnings.empty());
}

TEST(Sound, AStaleChannelStopsOnlyItsOwnSound)
{
    auto first = Sound::instance().play("countdown");
    if (!Sound::instance().audioOpen())
        GTEST_SKIP() << "no audio driver, not even the dummy one";
    ASSERT_TRUE(first.playing());
    first.stop();
    EXPECT_FALSE(first.playing());

    // The freed channel is taken by the next sound; the old handle must not stop it.
    auto second = Sound::instance().play("countdown", 100000);
    ASSERT_TRUE(second.playing());
    first.stop();
    EXPECT_TRUE(second.playing());
    second.stop();
    EXPECT_FALSE(second.playing());
}
