/*
 * Fills in the player report form for SupportForm and keeps the reported player's name current.
 * The constructor looks the player up once by id and listens to his profile; each update runs
 * showName again. A send goes through firstProblem and check in the base's flow, then makePopUp
 * hands the form to the pop-up that posts it.
 */
#include "lobby/options/ReportPlayer.h"

#include "core/Game.h"
#include "core/events/ProfileEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/ui/PlayerImages.h"
#include "core/ui/UIHelpers.h"
#include "lobby/options/ReportPlayerPopUp.h"

namespace pelorax {

ReportPlayer::ReportPlayer(std::string id)
    : SupportForm("ReportPlayer", "reportContainer",
          { "selectTxt", "blindTxt", "raceTxt", "languageTxt", "bullyTxt", "transferTxt", "otherTxt" }, listStartPos,
          listEndPos, "reportBtn")
    , playerId(std::move(id))
{
    // The player may be unknown here and stay null; the form still works by playerId, with an
    // empty name and no profile subscription.
    if (auto* game = Game::getInstance())
        player = game->getPlayerStore().getPlayerById(playerId);
    if (m_container)
        if (auto image = m_container->getChildByName<PlayerImages>("playerImg"))
            image->setPlayer(playerId);
    if (player)
        m_profile = player->addEventListener(ProfileEvent::PROFILE_UPDATED, [this](platform::Event&) { showName(); });
    m_removed = addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        // Only the form's own removal ends the profile subscription; the target test ignores a
        // removal event that comes from another object.
        if (e.target() == this)
            m_profile.reset();
    });
    if (auto notes = field("notes"))
        notes->setText("");
    showName();
}

ReportPlayer::~ReportPlayer() = default;

std::shared_ptr<ReportPlayer> ReportPlayer::open(const std::string& id)
{
    auto form = std::make_shared<ReportPlayer>(id);
    putOnStage(form);
    return form;
}

std::optional<std::string> ReportPlayer::check(std::string_view email, std::string_view category, std::string_view notes)
{
    // The first failure wins: a bad e-mail together with empty notes gives only kBadEmail.
    if (!isEmailAddress(email))
        return std::string(kBadEmail);
    if (!isCategoryChosen(category))
        return std::string(kNoCategoryChosen);
    if (notes.empty())
        return std::string(kNoComment);
    return std::nullopt;
}

std::optional<std::string> ReportPlayer::firstProblem() const { return check(text("email"), text("category"), text("notes")); }

std::shared_ptr<platform::DisplayObject> ReportPlayer::makePopUp()
{
    // Needs a form owned by a shared_ptr, as open makes it.
    return std::make_shared<ReportPlayerPopUp>(std::static_pointer_cast<ReportPlayer>(shared_from_this()));
}

void ReportPlayer::showName()
{
    // Fits the name to the field's size, so a long one may be cut.
    if (auto name = field("playerName"))
        UIHelpers::fitTextOrCut(*name, player ? player->getFirstName() : std::string());
}

}
