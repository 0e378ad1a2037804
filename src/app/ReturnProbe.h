#pragma once
#include "platform/events/Liveness.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pelorax {

class Pelorax;

// What a return to the application means for a table. Away from a table for more than
// 15 s, the player has timed out of his game and goes back to the lobby; back sooner, a
// probe checks that the network is still there, and takes him to the lobby if it is not.
// Only a deactivation while a table scene exists counts.
class ReturnProbe {
public:
    static constexpr std::int64_t kTimeOutMillis = 15000;

    // Starts one availability check of an address; the result comes once. The returned
    // handle keeps the check alive. Replaceable, so that tests answer it themselves.
    using ProbeStarter = std::function<std::shared_ptr<void>(const std::string& url, std::function<void(bool available)>)>;
    static void setProbeStarter(ProbeStarter starter);

    explicit ReturnProbe(Pelorax& document);
    ReturnProbe(const ReturnProbe&) = delete;
    ReturnProbe& operator=(const ReturnProbe&) = delete;

    void onActivate();
    void onDeactivate();
    std::int64_t lastDeactivateTimestamp() const { return m_lastDeactivateTimestamp; }

private:
    void startProbe();
    void onProbeResult(bool available);
    std::int64_t now() const;

    Pelorax& m_document;
    std::int64_t m_lastDeactivateTimestamp { 0 };
    // The probe of the last quick return; the answers of older ones are dropped.
    std::shared_ptr<void> m_probe;
    platform::Liveness m_probeLife;
};

}
