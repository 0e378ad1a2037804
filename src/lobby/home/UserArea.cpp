/*
 * Shows the local player and keeps the strip in step with changes. The constructor wires buttons,
 * sale flag and hint; bindServer adds the player's own events, which lead to showDetails or
 * showChips, and coming onto the stage fills the strip from what is already known. Parts of the
 * layout may be absent, so they are checked before use. One shared pointer to the open profile
 * decides whether popUpPro may open another, so whoever ends a profile must clear it through
 * removePopUpPro or setProfile.
 */
#include "lobby/home/UserArea.h"

#include "core/Game.h"
#include "core/Scenes.h"
#include "core/events/ChipPackageEvent.h"
#include "core/events/ProfileEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/stores/ChipPackages.h"
#include "core/ui/PlayerImages.h"
#include "core/ui/UIHelpers.h"
#include "lobby/profile/userProfile.h"
#include "lobby/widgets/LobbyPage.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

#include <algorithm>

namespace pelorax {

namespace {

std::shared_ptr<PlayerObject> localPlayer()
{
    auto* game = Game::getInstance();
    return game ? game->getPlayerStore().getLocalPlayer() : nullptr;
}

}

UserArea::UserArea()
    : MovieClip("UserArea")
{
    stop();
    m_userLevelArea = getChildByName<platform::DisplayObjectContainer>("userLevelArea");
    if (m_userLevelArea) {
        m_profileImg = m_userLevelArea->getChildByName<PlayerImages>("profileImg");
        m_fbFirstName = m_userLevelArea->getChildByName<platform::TextField>("fbFirstName");
        m_userCredits = m_userLevelArea->getChildByName<platform::TextField>("userCredits");
        m_popUpProBtn = m_userLevelArea->getChildByName("popUpProBtn");
        auto level = m_userLevelArea->getChildByName<platform::DisplayObjectContainer>("level");
        if (level)
            m_levelDot = level->getChildByName<platform::MovieClip>("levelDot");
        // Frame 1 stands until showDetails puts in the player's level.
        if (m_levelDot)
            m_levelDot->gotoAndStop(1);
        LobbyPage::passTaps(level.get());
    }
    buyChipsBtn = getChildByName("buyChipsBtn");
    m_saleMC = getChildByName("saleMC");
    m_tapForProfileBtn = getChildByName("tapForProfileBtn");

    // Buy Chips is dimmed until the sale flag or billing says the store can be used; it
    // opens the store all the same.
    if (buyChipsBtn) {
        buyChipsBtn->setAlpha(kBuyChipsDimmed);
        m_subscriptions.push_back(buyChipsBtn->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event& e) { buyChipsClick(&e); }));
    }
    auto* game = Game::getInstance();
    if (m_saleMC) {
        // The flag is read here because its event may have come before the strip was made.
        m_saleMC->setVisible(game && game->getChipPackages().getIsSaleOn());
        LobbyPage::passTaps(m_saleMC.get());
    }
    auto* scenes = Scenes::current();
    // The shell keeps the flag, and clearHint turns it off there, so a strip made later does not
    // show the hint again.
    bool hint = scenes && scenes->getTapped();
    if (m_tapForProfileBtn) {
        m_tapForProfileBtn->setVisible(hint);
        m_subscriptions.push_back(m_tapForProfileBtn->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { clearHint(); }));
        if (hint)
            m_hintTimer = platform::Loop::current().callLater(kHintMillis, [this] { clearHint(); });
    }
    if (m_popUpProBtn)
        m_subscriptions.push_back(m_popUpProBtn->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) {
            // The player has found his profile: the hint that points him to it has done
            // its job and goes, as a tap on it would.
            clearHint();
            if (auto player = localPlayer())
                popUpPro(player->getId());
        }));
    if (game) {
        auto& packages = game->getChipPackages();
        m_subscriptions.push_back(packages.addEventListener(ChipPackageEvent::IS_SALE_ON, [this](platform::Event&) { onSaleFlag(); }));
        m_subscriptions.push_back(packages.addEventListener(ChipPackageEvent::SERVICE_READY, [this](platform::Event&) { brightenBuyChips(); }));
    }

    m_subscriptions.push_back(addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event& e) {
        // Only the strip's own arrival counts, not that of a child.
        if (e.target() != this)
            return;
        if (auto player = localPlayer())
            showDetails(*player);
    }));
    m_subscriptions.push_back(addEventListener(platform::Events::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() == this)
            m_profile.reset();
    }));
}

UserArea::~UserArea() = default;

UserArea* UserArea::current()
{
    auto* scenes = Scenes::current();
    // The cast gives null when the shell holds some other kind of strip.
    return scenes ? dynamic_cast<UserArea*>(scenes->getUserArea()) : nullptr;
}

void UserArea::clearHint()
{
    // A tap, the timer and the profile button all lead here; cancelling the timer keeps it from
    // running later for a hint already gone.
    m_hintTimer.cancel();
    if (m_tapForProfileBtn)
        m_tapForProfileBtn->setVisible(false);
    if (auto* scenes = Scenes::current())
        scenes->setTapped(false);
}

void UserArea::onSaleFlag()
{
    auto* game = Game::getInstance();
    if (m_saleMC && game)
        m_saleMC->setVisible(game->getChipPackages().getIsSaleOn());
    // The button brightens whether the sale is on or off: the arrival of the flag is what counts.
    brightenBuyChips();
}

void UserArea::brightenBuyChips()
{
    if (buyChipsBtn) {
        buyChipsBtn->setAlpha(1.0);
        buyChipsBtn->setMouseEnabled(true);
    }
}

void UserArea::bindServer()
{
    auto player = localPlayer();
    if (!player)
        return;
    // Assigning replaces an earlier subscription, so a second call moves the strip to the current
    // local player without doubling the updates. With no player the call has already returned and
    // the earlier ones stay.
    m_profile = player->on<ProfileEvent>(ProfileEvent::PROFILE_UPDATED, [this](ProfileEvent& e) {
        if (e.player)
            showDetails(*e.player);
    });
    // A change of chips redraws just the amount, leaving avatar, name and level alone.
    m_chips = player->on<ProfileEvent>(ProfileEvent::CHIPS_UPDATED, [this](ProfileEvent& e) {
        if (e.player)
            showChips(*e.player);
    });
}

void UserArea::showDetails(const PlayerObject& player)
{
    // The avatar follows its player's updates by itself: it is bound again only for
    // another player, so that its photo is not fetched anew at every update.
    if (m_profileImg && (!m_profileImg->getPlayer() || m_profileImg->getPlayer()->getId() != player.getId()))
        m_profileImg->setPlayer(player.getId());
    if (m_fbFirstName)
        UIHelpers::fitTextOrCut(*m_fbFirstName, player.getFirstName());
    showChips(player);
    // A level outside the clip's frames goes to the nearest one: with 5 frames, 0 shows frame 1
    // and 8 shows frame 5.
    if (m_levelDot)
        m_levelDot->gotoAndStop(std::clamp(player.getStatusLevel(), 1, m_levelDot->totalFrames()));
}

void UserArea::showChips(const PlayerObject& player)
{
    if (m_userCredits)
        UIHelpers::fitText(*m_userCredits, UIHelpers::numberToDollarString(player.getBigChips()));
}

void UserArea::updateChipsValue()
{
    if (auto player = localPlayer())
        showChips(*player);
}

void UserArea::buyChipsClick(platform::Event*)
{
    if (auto* scenes = Scenes::current())
        scenes->addBuyChipsMenu();
}

void UserArea::popUpPro(const std::string& playerId)
{
    // One profile at a time: a second request is dropped.
    if (m_userProfile)
        return;
    m_userProfile = std::make_shared<userProfile>(playerId);
    auto* scenes = Scenes::current();
    if (auto* s = stage())
        s->addChild(m_userProfile);
    if (scenes) {
        scenes->setHomeScreenVisible(false);
        scenes->setGameScreenVisible(false);
    }
}

void UserArea::removePopUpPro()
{
    // Moving the pointer out first means that code run by the detach already finds no profile
    // open, while the local copy keeps the object alive until the detach is done.
    if (auto profile = std::move(m_userProfile))
        LobbyPage::detach(*profile);
}

// Gives up the strip's hold without detaching, for a profile that has already left; while the
// pointer stayed set, popUpPro would refuse every request.
void UserArea::setProfile() { m_userProfile.reset(); }

void UserArea::setProfileVisible(bool visible)
{
    if (m_userProfile)
        m_userProfile->setVisible(visible);
}

void UserArea::setProfileBtnEnabled(bool enabled)
{
    if (!m_popUpProBtn)
        return;
    m_popUpProBtn->setMouseEnabled(enabled);
    m_popUpProBtn->setButtonMode(enabled);
}

void UserArea::enableProfileBtn() { setProfileBtnEnabled(true); }

void UserArea::disableProfileBtn() { setProfileBtnEnabled(false); }

// Opens nothing and does not use the id: the one effect is that the profile button stops taking
// clicks.
void UserArea::showProfile(const std::string&) { disableProfileBtn(); }

}
