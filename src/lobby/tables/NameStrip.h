#pragma once
#include "core/model/ChipAmount.h"
#include "platform/display/MovieClip.h"

#include <string>
#include <vector>

namespace pelorax {

// One player row of the table preview: the name and the chips, and a tap that opens the
// player's mini profile card in the lobby.
class NameStrip : public platform::MovieClip {
public:
    NameStrip(const std::string& name, const ChipAmount& chips, std::string playerId);
    ~NameStrip() override;

    const std::string& getPlayerId() const { return m_playerId; }

private:
    void onLaunchMiniProfile();

    std::string m_playerId;
    std::vector<platform::Subscription> m_subscriptions;
};

}
