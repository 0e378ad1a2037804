#pragma once
#include "core/stores/LeaderboardRow.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/net/HttpRequestHandle.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pelorax {

class PlayerObject;

// One entry of a leaderboard page: the row's rank, name, chips, flag and avatar. Either
// of its two profile buttons asks the screen to open the player's full profile. The family
// look sets the three texts only.
class LeaderPos : public platform::MovieClip {
public:
    using OnOpen = std::function<void(const std::string& playerId)>;

    LeaderPos(const std::vector<LeaderboardRow>& leaderboard, int index, bool familyLook, OnOpen onOpen);
    ~LeaderPos() override;

    // "flags/" + code + ".png" below the picture root.
    static std::string flagUrl(int country);

    const std::optional<std::string>& getPlayerId() const { return m_playerId; }

private:
    void showChips();

    std::optional<std::string> m_playerId;
    std::shared_ptr<PlayerObject> m_player;
    std::shared_ptr<platform::Sprite> m_flags;
    OnOpen m_onOpen;
    platform::HttpRequestHandle m_flagLoad;
    std::vector<platform::Subscription> m_subscriptions;
};

}
