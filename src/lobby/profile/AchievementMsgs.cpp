/*
 * Presents one unlocked achievement and acknowledges it when the player presses OK. The
 * constructor reads the achievement id out of the stored notification and derives the name, the
 * description and the thumbnail frame from it. The notification is kept because onCancel needs its
 * own id for the acknowledgement.
 */
#include "lobby/profile/AchievementMsgs.h"

#include "core/Game.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/ReplyFields.h"
#include "core/server/Server.h"
#include "core/stores/AchievementList.h"
#include "core/stores/ReplyNumbers.h"
#include "core/ui/UIHelpers.h"
#include "lobby/widgets/LobbyPage.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

#include <algorithm>

namespace pelorax {

using R = ReplyFields;

AchievementMsgs::AchievementMsgs(nlohmann::json notification)
    : MovieClip("AchievementMsgs")
    , m_notification(std::move(notification))
{
    stop();
    auto* game = Game::getInstance();
    if (game)
        game->getPlayerStore().getLocalPlayer()->updateAchievements();

    auto id = ReplyNumbers::whole(R::field(R::field(m_notification, "message"), "achievementId"));
    std::string name, description;
    // The range is checked before the casts to int. Without a usable id both texts stay empty and
    // the title still shows, with nothing between the quotes.
    if (game && id && *id >= 0 && *id <= 1000000) {
        name = game->getAchievementList().getName(int(*id)).value_or("");
        description = game->getAchievementList().getDescription(int(*id)).value_or("");
    }
    if (auto title = getChildByName<platform::TextField>("titleTxt"))
        UIHelpers::fitTextOrCut(*title, "You unlocked '" + name + "'");
    if (auto text = getChildByName<platform::TextField>("msgTxt"))
        text->setText(description);
    if (auto thumb = getChildByName<platform::MovieClip>("achievThumb")) {
        // The clamp brings a very large or negative id into int range, so -7 becomes -1, which
        // thumbFrame refuses. A refused id hides the clip and parks it on frame 1.
        auto frame = id ? thumbFrame(int(std::clamp<long long>(*id, -1, 1000000)), thumb->totalFrames()) : std::nullopt;
        thumb->setVisible(frame.has_value());
        thumb->gotoAndStop(frame.value_or(1));
    }
    if (auto ok = getChildByName("okBtn"))
        m_subscriptions.push_back(ok->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onCancel(); }));
}

AchievementMsgs::~AchievementMsgs() = default;

std::optional<int> AchievementMsgs::thumbFrame(int achievementId, int totalFrames)
{
    // Frames count from 1, so id 0 cannot use its own number and takes the last frame. With 77
    // frames, id 76 gives frame 76, id 0 gives frame 77 and id 77 gives none.
    if (achievementId >= 1 && achievementId < totalFrames)
        return achievementId;
    if (achievementId == 0 && totalFrames > 1)
        return totalFrames;
    return std::nullopt;
}

void AchievementMsgs::onCancel()
{
    if (m_answered)
        return;
    // Set before the server call, so a further click cannot acknowledge the notification twice.
    m_answered = true;
    // Keeps the pop-up alive until the end of this method, since detaching it may release the last
    // other reference.
    auto keep = self();
    if (auto* game = Game::getInstance())
        game->getServer().handleNotification(R::text(R::field(m_notification, "id")));
    LobbyPage::detach(*this);
}

}
