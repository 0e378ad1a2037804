#pragma once
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/net/HttpRequestHandle.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelorax {

class PlayerObject;

// One player's round avatar: the built-in character the player chose (frame 2, the clip
// `characters` at the frame of that name) or the player's Facebook photo (frame 1, the
// fixed-size holder `fbUserImage`). Bound to a player id, it follows that player's
// profile changes until it is bound to another player or leaves the stage.
class PlayerImages : public platform::MovieClip {
public:
    static constexpr int kPhotoFrame = 1;
    static constexpr int kCharacterFrame = 2;

    PlayerImages();
    ~PlayerImages() override;

    // Binds the player of that id (created in the player store when new); an empty id
    // leaves the widget unbound, showing an empty photo.
    void setPlayer(std::string_view playerId);
    const std::shared_ptr<PlayerObject>& getPlayer() const { return m_player; }
    // The address of the photo shown or being loaded, or nothing.
    const std::optional<std::string>& currentUrl() const { return m_currentUrl; }

    // The photo address of a Facebook id: the Graph host, the percent-encoded id and
    // "/picture?type=large", with the application's access token when a client token is
    // set. Never log it: the token is a secret.
    static std::string photoUrl(std::string_view facebookId);
    // Whether a name is one of the twelve built-in characters.
    static bool isCharacter(std::string_view name);

    // Puts a loaded picture into the holder, covering it and centred.
    void showPicture(platform::BitmapDataPtr picture);
    const std::shared_ptr<platform::Sprite>& holder() const { return m_holder; }

private:
    void unbind();
    void refresh();
    void setPhoto(std::optional<std::string> url);
    void showPhotoMode();
    void emptyHolder();

    std::shared_ptr<platform::Sprite> m_holder;
    double m_holderWidth { 0 };
    double m_holderHeight { 0 };
    std::shared_ptr<PlayerObject> m_player;
    std::optional<std::string> m_currentUrl;
    platform::HttpRequestHandle m_load;
    platform::Subscription m_profile;
    std::vector<platform::Subscription> m_lifecycle;
};

}
