#pragma once
#include "core/Game.h"
#include "core/sound/SoundManager.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// Listens in on the registry's sound manager: the names of the sounds started, and of those
// stopped, in order. Sounds count whatever the settings switch says only while it is on.
struct TableSoundLog {
    std::vector<std::string> played;
    std::vector<std::string> stopped;

    TableSoundLog()
    {
        pelorax::Game::getInstance()->getSoundManager().setOutput({
            [this](std::string_view name, int) {
                played.emplace_back(name);
                return platform::SoundChannel(static_cast<int>(played.size()) - 1, 1);
            },
            [this](const platform::SoundChannel& c) { stopped.push_back(played[static_cast<std::size_t>(c.channel())]); },
        });
    }
    ~TableSoundLog()
    {
        if (auto* game = pelorax::Game::getInstance())
            game->getSoundManager().setOutput({ [](std::string_view, int) { return platform::SoundChannel(); }, [](const platform::SoundChannel&) {} });
    }
    long count(std::string_view name) const { return std::count(played.begin(), played.end(), name); }
};

}
