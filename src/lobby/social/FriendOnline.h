#pragma once
#include "core/model/FriendEntry.h"
#include "platform/display/MovieClip.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class PlayerObject;

// One tile of the friends panel: the friend's avatar, first name, chips and whether the
// entry is online; an offline tile is faded as one flattened layer. A tap asks the panel
// to open the friend's full profile. The tile follows the friend's profile updates while
// it is on the display tree.
class FriendOnline : public platform::MovieClip {
public:
    static constexpr double kOfflineAlpha = 0.4;

    using OnTap = std::function<void(const std::string& friendId)>;

    FriendOnline(FriendEntry entry, OnTap onTap);
    ~FriendOnline() override;

    void updateName();
    void onProfileUpdated();
    void onRemovedFromStage();

    const std::string& getFriendId() const { return m_friendId; }
    const FriendEntry& getFriend() const { return m_friend; }

private:
    std::string m_friendId;
    FriendEntry m_friend;
    std::shared_ptr<PlayerObject> m_player;
    OnTap m_onTap;
    platform::Subscription m_profile;
    std::vector<platform::Subscription> m_subscriptions;
};

}
