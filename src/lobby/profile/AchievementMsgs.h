#pragma once
#include "platform/display/MovieClip.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace pelorax {

// The pop-up that names a newly unlocked achievement, made by the notification handler
// for a notification of type 3 and put on top of the stage. It has the local player's
// achievements asked for again, so that open screens show the new state; its OK is the
// notification's only acknowledgement, sent once, and then the pop-up goes.
class AchievementMsgs final : public platform::MovieClip {
public:
    explicit AchievementMsgs(nlohmann::json notification);
    ~AchievementMsgs() override;

    void onCancel();

    // The thumbnail frame of an achievement id (frames 1 to 76 hold those ids, the last
    // frame id 0), or none when the clip holds no picture for it.
    static std::optional<int> thumbFrame(int achievementId, int totalFrames);

private:
    nlohmann::json m_notification;
    bool m_answered { false };
    std::vector<platform::Subscription> m_subscriptions;
};

}
