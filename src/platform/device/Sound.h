#pragma once
#include "platform/device/SoundChannel.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace platform {

// Plays the library's sounds by name: assets/sounds/<name>.wav through SDL2_mixer. The
// audio device is opened on the first play (SDL_INIT_AUDIO only). With no audio device,
// or no sound of that name, nothing plays: a warning is logged once and an empty channel
// comes back, so callers never need to care.
class Sound {
public:
    static Sound& instance();

    // Starts the sound from its beginning, `times` times in a row (at least once).
    SoundChannel play(std::string_view name, int times = 1);
    // True when the library has a sound of that name (its file exists).
    bool exists(std::string_view name) const;
    // Where the sounds are read from: assetsDir()/sounds unless set.
    void setDirectory(std::string dir);
    const std::string& directory() const { return m_dir; }
    // Whether the audio device is open (false before the first play and without audio).
    bool audioOpen() const { return m_state == State::Open; }

    // Stops every sound, frees them and closes the device; a later play opens it again.
    void shutdown();

private:
    friend class SoundChannel;
    Sound();
    ~Sound();
    bool openAudio();
    Mix_Chunk* chunk(const std::string& name);
    void stop(const SoundChannel& channel);
    bool isPlaying(const SoundChannel& channel) const;

    enum class State { Closed, Open, Unavailable };
    State m_state { State::Closed };
    std::string m_dir;
    // A name whose file could not be loaded maps to null and is not tried again.
    std::map<std::string, Mix_Chunk*, std::less<>> m_chunks;
    // The generation of the sound most recently started on each mixer channel.
    std::vector<std::uint64_t> m_generations;
    std::uint64_t m_nextGeneration { 1 };
};

}
