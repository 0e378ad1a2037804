/*
 * Decides what the player meets when the application comes back to the front. Deactivation stamps
 * the wall-clock time, and activation compares against that stamp to choose between a time-out and
 * a network probe. The probe's answer arrives later through a guarded callback, so the table is
 * looked up again at that point. The function that starts a probe is shared by the whole process,
 * not held per object.
 */
#include "app/ReturnProbe.h"

#include "app/Pelorax.h"
#include "platform/device/Settings.h"
#include "platform/log/Log.h"
#include "platform/net/NetworkProbe.h"
#include "platform/time/Loop.h"
#include "table/GameUI.h"

namespace pelorax {

namespace {

const std::string& probeUrlSetting()
{
    static const std::string& name = platform::Settings::define(
        "networkProbeUrl", "http://example.com/", "the public web address the network probe tries on a quick return");
    return name;
}

ReturnProbe::ProbeStarter& probeStarter()
{
    static ReturnProbe::ProbeStarter starter = [](const std::string& url, std::function<void(bool)> done) -> std::shared_ptr<void> {
        return std::make_shared<platform::NetworkProbe>(url, std::move(done));
    };
    return starter;
}

}

void ReturnProbe::setProbeStarter(ProbeStarter starter)
{
    // Captured on the first call, before the replacement below, so that an empty starter passed
    // later brings the built-in one back.
    static const ProbeStarter standard = probeStarter();
    probeStarter() = starter ? std::move(starter) : standard;
}

ReturnProbe::ReturnProbe(Pelorax& document)
    : m_document(document)
{
}

std::int64_t ReturnProbe::now() const { return platform::Loop::current().wallMillis(); }

void ReturnProbe::onDeactivate()
{
    if (m_document.getGameUI())
        m_lastDeactivateTimestamp = now();
}

void ReturnProbe::onActivate()
{
    // A return after exactly 15 s still counts as quick: left at 100000 and back at 115000 gives
    // 100000 > 100000, which is false, so the probe starts; at 115001 the player has timed out.
    if (now() - kTimeOutMillis > m_lastDeactivateTimestamp) {
        if (auto* table = m_document.getGameUI()) {
            table->backToLobby();
            m_document.onTimeOutMsg("Sorry!", "You have timed out of your game.");
        }
    } else {
        startProbe();
    }
}

void ReturnProbe::startProbe()
{
    auto& starter = probeStarter();
    if (!starter) {
        platform::Log::warning("no network probe available");
        return;
    }
    // Renewed before the new guard is made, so that the answer of an earlier probe can no longer
    // reach onProbeResult.
    m_probeLife.renew();
    m_probe = starter(platform::Settings::instance().get(probeUrlSetting()), m_probeLife.guard([this](bool available) { onProbeResult(available); }));
}

void ReturnProbe::onProbeResult(bool available)
{
    auto* table = m_document.getGameUI();
    // The table may have closed while the check ran; then there is nothing to leave and no message
    // is due.
    if (available || !table)
        return;
    table->backToLobby();
    m_document.onTimeOutMsg("Network!", "You seem to have lost your internet connection. Please check your connection and retry.");
}

}
