#pragma once
#include "core/ui/FailureNotice.h"
#include "lobby/widgets/PageSlide.h"
#include "platform/display/MovieClip.h"
#include "platform/time/Timer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class FriendsOnlineMask;
class PlayerObject;

// The friends panel of the local player's own profile: the merged friends list (buddies,
// then Facebook friends, online first) as pages of four tiles that slide 728 units per
// step, with the total above them. While it exists it asks for the friends and buddies
// lists every 2 minutes, and every list change rebuilds the shown page. A tile opens that
// friend's full profile in place of the local one.
class FriendsOnline : public platform::MovieClip {
public:
    static constexpr double kRefreshMillis = 120000;
    static constexpr int kRefreshTicks = 1000000;
    static constexpr double kPageWidth = 728;

    // The profile that opened the panel is shown again and takes its sub-screens (this
    // one among them) away; false when no profile is there, and the panel then takes
    // itself away.
    using BackToProfile = std::function<bool()>;

    explicit FriendsOnline(std::string playerId, BackToProfile backToProfile = {});
    ~FriendsOnline() override;

    // Replaces the local player's profile with the full profile of that player.
    void friendProfilePopUp(const std::string& playerId);
    void closeThis();
    void updateArrows();

    int getCurrentPage() const { return m_currentPage; }
    const std::shared_ptr<FriendsOnlineMask>& getCurrentFriendsOnline() const { return m_currentFriendsOnline; }
    const platform::Timer& getTimer() const { return m_timer; }

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void onFriendsUpdated();
    void onTick();
    void buildPage();
    void slide(int step);
    void setTaps(const std::shared_ptr<platform::DisplayObject>& arrow, bool taps);
    // Back to the profile that opened the panel; false when the strip has gone.
    bool backToProfile();

    std::string m_playerId;
    std::shared_ptr<PlayerObject> m_player;
    BackToProfile m_backToProfile;
    int m_currentPage { 0 };
    std::shared_ptr<FriendsOnlineMask> m_currentFriendsOnline;
    std::shared_ptr<platform::DisplayObjectContainer> m_area;
    std::shared_ptr<platform::DisplayObject> m_leftArrow;
    std::shared_ptr<platform::DisplayObject> m_rightArrow;
    platform::Timer m_timer { kRefreshMillis, kRefreshTicks };
    std::vector<PageSlide> m_slides;
    platform::Subscription m_friends;
    // A friends or buddies request that fails while the panel is up says so, once; the
    // page stays as it was until the next refresh.
    FailureNotice m_failure { "Your friends list" };
    std::vector<platform::Subscription> m_subscriptions;
};

}
