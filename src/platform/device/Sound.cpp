/*
 * Plays WAV files through SDL_mixer, opening the device on the first play() and caching each chunk
 * by name. Mixer channels are reused, so each play gets a fresh generation number, kept both in
 * m_generations and in the returned SoundChannel. A handle acts on its channel only while the two
 * agree. shutdown() returns everything to the closed state, from which play() can start again.
 */
#include "platform/device/Sound.h"

#include "platform/device/AssetsDir.h"
#include "platform/log/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>

namespace platform {

namespace {

constexpr int kFirstChannels = 16;
// The limit up to which play() adds channels when all are busy.
constexpr int kMostChannels = 128;

// Library names are plain words, so that no name can point outside the sound folder.
bool validName(std::string_view name)
{
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

}

void SoundChannel::stop() const { Sound::instance().stop(*this); }

bool SoundChannel::playing() const { return Sound::instance().isPlaying(*this); }

Sound& Sound::instance()
{
    static Sound sound;
    return sound;
}

Sound::Sound()
    : m_dir(assetsDir() + "/sounds")
{
}

Sound::~Sound() { shutdown(); }

void Sound::setDirectory(std::string dir) { m_dir = std::move(dir); }

bool Sound::exists(std::string_view name) const
{
    std::error_code ignored;
    return validName(name) && std::filesystem::is_regular_file(m_dir + "/" + std::string(name) + ".wav", ignored);
}

bool Sound::openAudio()
{
    if (m_state == State::Open)
        return true;
    // A failed opening is remembered until shutdown(), so later plays neither try the device again
    // nor repeat the warning.
    if (m_state == State::Unavailable)
        return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("sound: no audio (") + SDL_GetError() + "); playing silently");
        m_state = State::Unavailable;
        return false;
    }
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::warning(std::string("sound: the audio device did not open (") + Mix_GetError() + "); playing silently");
        // Undoes the SDL_InitSubSystem above, as shutdown() will not do so in the Unavailable
        // state.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_state = State::Unavailable;
        return false;
    }
    // One entry per mixer channel. Zero matches no started sound, as m_nextGeneration begins at 1.
    m_generations.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    m_state = State::Open;
    return true;
}

Mix_Chunk* Sound::chunk(const std::string& name)
{
    // A null entry is returned as well, so a name that failed is not looked up or warned about
    // again until shutdown().
    if (auto it = m_chunks.find(name); it != m_chunks.end())
        return it->second;
    Mix_Chunk* loaded = nullptr;
    if (!validName(name)) {
        Log::warning("sound: \"" + name + "\" is not a sound name");
    } else {
        auto path = m_dir + "/" + name + ".wav";
        if (!exists(name))
            Log::warning("sound: no sound \"" + name + "\" in " + m_dir);
        else if (!(loaded = Mix_LoadWAV(path.c_str())))
            Log::warning("sound: \"" + name + "\" cannot be read (" + Mix_GetError() + ")");
    }
    m_chunks.emplace(name, loaded);
    return loaded;
}

SoundChannel Sound::play(std::string_view name, int times)
{
    if (!openAudio())
        return {};
    auto* sound = chunk(std::string(name));
    if (!sound)
        return {};
    // The mixer takes the number of repeats after the first playing: 3 times passes 2, and 0 or
    // less still plays once. Channel -1 asks for any free one.
    int channel = Mix_PlayChannel(-1, sound, std::max(times, 1) - 1);
    if (channel < 0 && static_cast<int>(m_generations.size()) < kMostChannels) {
        // Every channel is busy: make room for more and try once again.
        int count = Mix_AllocateChannels(std::min(kMostChannels, static_cast<int>(m_generations.size()) * 2));
        m_generations.resize(static_cast<std::size_t>(count), 0);
        channel = Mix_PlayChannel(-1, sound, std::max(times, 1) - 1);
    }
    if (channel < 0 || channel >= static_cast<int>(m_generations.size())) {
        Log::debug("sound: no free channel for \"" + std::string(name) + "\"");
        return {};
    }
    // Taking over a channel replaces its generation, which makes handles to the earlier sound
    // stale.
    auto generation = m_nextGeneration++;
    m_generations[static_cast<std::size_t>(channel)] = generation;
    return SoundChannel(channel, generation);
}

bool Sound::isPlaying(const SoundChannel& c) const
{
    // The state and range are tested first, so the mixer is not asked while closed and the index
    // stays inside m_generations.
    return m_state == State::Open && c.valid() && c.channel() < static_cast<int>(m_generations.size())
        && m_generations[static_cast<std::size_t>(c.channel())] == c.generation() && Mix_Playing(c.channel()) != 0;
}

void Sound::stop(const SoundChannel& c)
{
    // Without this test an old handle would silence a newer sound on the same channel.
    if (isPlaying(c))
        Mix_HaltChannel(c.channel());
}

void Sound::shutdown()
{
    if (m_state == State::Open) {
        // Playback stops before the chunks are freed, and they are freed before the mixer closes.
        Mix_HaltChannel(-1);
        for (auto& [name, sound] : m_chunks)
            if (sound)
                Mix_FreeChunk(sound);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m_chunks.clear();
    m_generations.clear();
    // Also ends the Unavailable state. m_nextGeneration is not reset, so handles from before the
    // shutdown cannot match later sounds.
    m_state = State::Closed;
}

}
