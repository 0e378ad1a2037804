#pragma once
#include "core/ui/FailureNotice.h"
#include "lobby/widgets/PageSlide.h"
#include "platform/display/MovieClip.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pelorax {

class AchievementMask;
class PlayerObject;

// The achievements screen of one player: the 77 achievements as tiles, four to a page,
// 20 pages that slide 728 units per step, with the page and the unlock count. It asks for
// the player's achievements when it first comes on screen and rebuilds the shown page at
// every profile update. Its arrows take taps during a slide: each tap starts a slide of
// its own, and each outgoing page goes when its own slide ends.
class Achievements : public platform::MovieClip {
public:
    static constexpr int kTotal = 77;
    static constexpr int kPageWidth = 728;

    // The profile that opened the screen is shown again and takes its sub-screens (this
    // one among them) away; false when no profile is there to go back to, and the screen
    // then takes itself away.
    using BackToProfile = std::function<bool()>;

    explicit Achievements(std::string playerId, BackToProfile backToProfile = {});
    ~Achievements() override;

    void nextPage();
    void prevPage();
    void updateArrows();
    static int getNumPages() { return (kTotal + 3) / 4; }
    void updatePageNum();
    // The unlock count from the player's record.
    void updatePlayer();
    // Builds the page clip of the current page into the page area.
    void addAchievements();
    void onProfileUpdated();
    void closeThis();

    int getCurrentPage() const { return m_currentPage; }
    const std::shared_ptr<AchievementMask>& getCurrentMask() const { return m_currentMask; }

private:
    void onAddedToStage();
    void slide(int step);

    std::string m_playerId;
    std::shared_ptr<PlayerObject> m_player;
    BackToProfile m_backToProfile;
    int m_currentPage { 0 };
    bool m_shown { false };
    std::shared_ptr<AchievementMask> m_currentMask;
    std::shared_ptr<platform::DisplayObjectContainer> m_area;
    std::shared_ptr<platform::DisplayObject> m_leftArrow;
    std::shared_ptr<platform::DisplayObject> m_rightArrow;
    std::vector<PageSlide> m_slides;
    platform::Subscription m_profile;
    platform::Subscription m_close;
    // A failed request for this player's achievements says so; the tiles stay as they are.
    FailureNotice m_failure { "The achievements" };
    std::vector<platform::Subscription> m_subscriptions;
};

}
