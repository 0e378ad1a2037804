#pragma once
#include "platform/display/MovieClip.h"
#include "platform/net/HttpRequestHandle.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
struct HttpResponse;
}

namespace pelorax {

class PlayerObject;

// One achievement tile: its title and description from the content host's texts file,
// fetched by the tile itself, and its thumbnail, bright when the player has unlocked it
// and dimmed under the lock mark when not. The tile follows the player's profile updates
// while it is on the display tree.
class Achievement : public platform::MovieClip {
public:
    static constexpr double kThumbX = 28;
    static constexpr double kThumbY = 20;
    static constexpr double kLockedAlpha = 0.2;
    static constexpr std::string_view kThumbnailClass = "com.vantrel.achiev";
    static constexpr std::string_view kTextsPath = "/JSON/achievText.json";

    Achievement(std::string playerId, int achievementId);
    ~Achievement() override;

    // The member's text for an id: `title` or `achiev` may be an array by position or an
    // object keyed by the id in decimal. Empty when the file holds no text there.
    static std::string textAt(const nlohmann::json& file, std::string_view member, int achievementId);

    void updateText(const nlohmann::json& file);
    void setUnlocked(bool unlocked);
    void updateAchievement();
    void onProfileUpdated();
    void onLoadComplete(const platform::HttpResponse& response);

    int getAchievementId() const { return m_achievementId; }
    bool isUnlocked() const { return m_unlocked; }
    // The thumbnail clip, or none when the library has no picture for the id.
    const std::shared_ptr<platform::DisplayObject>& getThumbnail() const { return m_thumbnail; }

private:
    std::string m_playerId;
    std::shared_ptr<PlayerObject> m_player;
    int m_achievementId;
    bool m_unlocked { false };
    std::shared_ptr<platform::DisplayObject> m_thumbnail;
    std::shared_ptr<platform::DisplayObject> m_locked;
    platform::HttpRequestHandle m_load;
    platform::Subscription m_profile;
    std::vector<platform::Subscription> m_lifecycle;
};

}
