/*
 * Turns moments of play into named sound assets and starts them through a replaceable output. The
 * operations go through play(), which asks the settings switch first and files the new channel
 * under its asset name, so that stop() can find it by that name later. The countdown's channel is
 * also held apart in m_countdown, which lets the player's action cut it short.
 */
#include "core/sound/SoundManager.h"

#include "platform/device/SharedObject.h"
#include "platform/device/Sound.h"
#include "platform/time/Random.h"

namespace pelorax {

namespace {
constexpr int loopTimes = 100000;

SoundManager::Output mixerOutput()
{
    return {
        [](std::string_view name, int times) { return platform::Sound::instance().play(name, times); },
        [](const platform::SoundChannel& channel) { channel.stop(); },
    };
}
}

SoundManager::SoundManager()
    : SoundManager(mixerOutput())
{
}

SoundManager::SoundManager(Output output)
    : m_output(std::move(output))
    , m_settings(platform::SharedObject::getLocal("pelorax"))
{
}

bool SoundManager::soundOn() const
{
    auto it = m_settings->data.find("sound");
    return it == m_settings->data.end() || *it == true;
}

std::optional<platform::SoundChannel> SoundManager::play(const std::string& name, bool loop)
{
    if (!soundOn())
        return std::nullopt;
    auto channel = m_output.play(name, loop ? loopTimes : 1);
    // A replaced channel plays on; only the newest is reachable by name.
    m_channels[name] = channel;
    return channel;
}

void SoundManager::stop(const std::string& name)
{
    auto it = m_channels.find(name);
    if (it == m_channels.end())
        return;
    // The channel is stopped before the erase, which invalidates the iterator. A second stop of
    // the same name finds no entry and does nothing.
    m_output.stop(it->second);
    m_channels.erase(it);
}

void SoundManager::onDealCard()
{
    // 1 half of the time, 2 and 3 a quarter each.
    int digit = static_cast<int>(platform::Random::uniform() * 4);
    // A draw of 0.1 gives 0 and is raised to 1, 0.3 gives 1 as it is, and 0.6 gives 2.
    if (digit < 1)
        digit = 1;
    play("card_whoosh_" + std::to_string(digit));
}

void SoundManager::onPlaceChips(const std::string&, bool many) { play(many ? "chip_place_lots" : "chip_place"); }

void SoundManager::onStackChips(int) { play("chip_stack"); }

void SoundManager::onPlayerTurn() { play("turn"); }

void SoundManager::onPlayerTurn3s()
{
    // Without this stop an earlier countdown would play on after its handle is overwritten below.
    // With sounds off, play() returns nothing and m_countdown ends up empty.
    if (m_countdown)
        m_output.stop(*m_countdown);
    m_countdown = play("countdown");
}

void SoundManager::onPlayerAction()
{
    play("click");
    if (m_countdown) {
        m_output.stop(*m_countdown);
        m_countdown.reset();
    }
}

void SoundManager::onPlayerGift() { play("doorbell"); }

void SoundManager::onPlayerCheck() { play("knock"); }

std::string SoundManager::rouletteName(std::string_view name)
{
    // For example, "ball-spin" becomes "roulette_ball_spin". Start and stop both build the name
    // here, so they meet on the same key.
    std::string result = "roulette_";
    for (char c : name)
        result += c == '-' ? '_' : c;
    return result;
}

void SoundManager::onRouletteSound(std::string_view name, bool loop) { play(rouletteName(name), loop); }

void SoundManager::onRouletteSoundStop(std::string_view name) { stop(rouletteName(name)); }

}
