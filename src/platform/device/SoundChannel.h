#pragma once
#include <cstdint>

namespace platform {

// A sound started by Sound::play. A plain value: copying or dropping it changes nothing;
// stop() silences that one playing, and only while it is still the one on its mixer
// channel. A default channel (nothing played) is never playing.
class SoundChannel {
public:
    SoundChannel() = default;
    SoundChannel(int channel, std::uint64_t generation)
        : m_channel(channel)
        , m_generation(generation)
    {
    }

    void stop() const;
    bool playing() const;
    bool valid() const { return m_channel >= 0; }
    int channel() const { return m_channel; }
    std::uint64_t generation() const { return m_generation; }

private:
    int m_channel { -1 };
    std::uint64_t m_generation { 0 };
};

}
