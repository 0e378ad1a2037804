#include "core/sound/SoundManager.h"

#include "platform/device/SharedObject.h"
#include "platform/time/Random.h"
#include "support/DeviceSandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pelorax::SoundManager;
using platform::SoundChannel;

namespace {

// Records what was started and stopped; every play gets a channel of its own.
struct FakeMixer {
    std::vector<std::string> played;
    std::vector<int> times;
    std::vector<std::string> stopped;
    std::vector<std::string> names; // by channel number

    SoundManager::Output output()
    {
        return {
            [this](std::string_view name, int count) {
                played.emplace_back(name);
                times.push_back(count);
                names.emplace_back(name);
                return SoundChannel(static_cast<int>(names.size()) - 1, 1);
            },
            [this](const SoundChannel& c) {
                stopped.push_back(names[static_cast<std::size_t>(c.channel())] + "#" + std::to_string(c.channel()));
            },
        };
    }
};

struct SoundManagerTest : ::testing::Test {
    test::DeviceSandbox sandbox;
    FakeMixer mixer;
    void TearDown() override { platform::Random::reset(); }
    void setSwitch(nlohmann::json value) { platform::SharedObject::getLocal("pelorax")->data["sound"] = value; }
};

TEST_F(SoundManagerTest, EveryOperationPlaysItsAssetWhileTheSwitchIsAbsentOrTrue)
{
    SoundManager sounds(mixer.output());
    platform::Random::setSource([] { return 0.9; });
    sounds.onDealCard();
    sounds.onPlaceChips("100");
    sounds.onPlaceChips("100", true);
    sounds.onStackChips(3);
    sounds.onPlayerTurn();
    setSwitch(true);
    sounds.onPlayerTurn3s();
    sounds.onPlayerAction();
    sounds.onPlayerGift();
    sounds.onPlayerCheck();
    sounds.onRouletteSound("bet-placed");
    sounds.onRouletteSound("cell17");
    EXPECT_EQ(mixer.played,
        (std::vector<std::string> { "card_whoosh_3", "chip_place", "chip_place_lots", "chip_stack", "turn", "countdown",
            "click", "doorbell", "knock", "roulette_bet_placed", "roulette_cell17" }));
}

TEST_F(SoundManagerTest, DealCardDigitFollowsTheDraw)
{
    SoundManager sounds(mixer.output());
    for (double draw : { 0.0, 0.24, 0.26, 0.49, 0.5, 0.74, 0.75, 0.999 }) {
        platform::Random::setSource([draw] { return draw; });
        sounds.onDealCard();
    }
    EXPECT_EQ(mixer.played,
        (std::vector<std::string> { "card_whoosh_1", "card_whoosh_1", "card_whoosh_1", "card_whoosh_1", "card_whoosh_2",
            "card_whoosh_2", "card_whoosh_3", "card_whoosh_3" }));
}

TEST_F(SoundManagerTest, SwitchedOffNothingPlaysAndNoCountdownIsLeftToStop)
{
    for (nlohmann::json off : { nlohmann::json(false), nlohmann::json("true"), nlohmann::json(1) }) {
        FakeMixer quiet;
        SoundManager sounds(quiet.output());
        setSwitch(off);
        sounds.onPlayerTurn3s();
        sounds.onPlayerAction();
        sounds.onRouletteSound("spin", true);
        sounds.onRouletteSoundStop("spin");
        EXPECT_TRUE(quiet.played.empty()) << off;
        EXPECT_TRUE(quiet.stopped.empty()) << off;
    }
}

TEST_F(SoundManagerTest, CountdownIsSingleAndSilencedByAnAction)
{
    SoundManager sounds(mixer.output());
    sounds.onPlayerTurn3s();
    sounds.onPlayerTurn3s();
    EXPECT_EQ(mixer.stopped, (std::vector<std::string> { "countdown#0" }));
    sounds.onPlayerAction();
    EXPECT_EQ(mixer.stopped, (std::vector<std::string> { "countdown#0", "countdown#1" }));
    sounds.onPlayerAction();
    EXPECT_EQ(mixer.stopped.size(), 2u);
}

TEST_F(SoundManagerTest, RouletteStopSilencesOnlyTheNewestOfAName)
{
    SoundManager sounds(mixer.output());
    sounds.onRouletteSound("ball-moving", true);
    sounds.onRouletteSound("ball-moving");
    EXPECT_EQ(mixer.times, (std::vector<int> { 100000, 1 }));
    sounds.onRouletteSoundStop("ball-moving");
    sounds.onRouletteSoundStop("ball-moving");
    EXPECT_EQ(mixer.stopped, (std::vector<std::string> { "roulette_ball_moving#1" }));
}

TEST_F(SoundManagerTest, SwitchingOffLeavesPlayingSoundsAlone)
{
    SoundManager sounds(mixer.output());
    sounds.onRouletteSound("spin", true);
    setSwitch(false);
    sounds.onRouletteSound("win");
    EXPECT_TRUE(mixer.stopped.empty());
    sounds.onRouletteSoundStop("spin");
    EXPECT_EQ(mixer.stopped, (std::vector<std::string> { "roulette_spin#0" }));
}

}
