#pragma once
#include "platform/display/MovieClip.h"

#include <string>
#include <vector>

namespace pelorax {

// The short profile card of one player, opened inside the lobby (or the table screen)
// that holds it. Its close button asks that holder to close it.
class PlayerProfileMini : public platform::MovieClip {
public:
    PlayerProfileMini(std::string playerId, bool inGame);
    ~PlayerProfileMini() override;

    const std::string& getPlayerId() const { return m_playerId; }
    bool isInGame() const { return m_inGame; }

private:
    void onClose();

    std::string m_playerId;
    bool m_inGame;
    std::vector<platform::Subscription> m_subscriptions;
};

}
