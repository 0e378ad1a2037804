#pragma once
#include "platform/device/SoundChannel.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class SharedObject;
}

namespace pelorax {

// Plays the table's and the roulette's sound effects, one operation per moment of play.
// The switch is the "sound" key of the local settings object "pelorax": sounds are on when
// the key is absent or true. It is read at every play, so switching sounds off silences
// only what starts afterwards.
class SoundManager {
public:
    // How a sound is started and stopped; the platform's mixer unless a test replaces it.
    struct Output {
        std::function<platform::SoundChannel(std::string_view name, int times)> play;
        std::function<void(const platform::SoundChannel&)> stop;
    };

    SoundManager();
    explicit SoundManager(Output output);
    // Replaces how sounds are started and stopped (a test listens in this way).
    void setOutput(Output output) { m_output = std::move(output); }

    void onDealCard();
    void onPlaceChips(const std::string& amount = {}, bool many = false);
    void onStackChips(int chips = 0);
    void onPlayerTurn();
    void onPlayerTurn3s();
    void onPlayerAction();
    void onPlayerGift();
    void onPlayerCheck();
    void onRouletteSound(std::string_view name, bool loop = false);
    void onRouletteSoundStop(std::string_view name);

    // Whether the settings switch lets sounds play.
    bool soundOn() const;

private:
    // Plays the named asset (once, or 100 000 times when looping) and holds its channel
    // under the name; nothing when sounds are off.
    std::optional<platform::SoundChannel> play(const std::string& name, bool loop = false);
    void stop(const std::string& name);
    static std::string rouletteName(std::string_view name);

    Output m_output;
    std::shared_ptr<platform::SharedObject> m_settings;
    std::map<std::string, platform::SoundChannel, std::less<>> m_channels;
    std::optional<platform::SoundChannel> m_countdown;
};

}
