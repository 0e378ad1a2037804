/*
 * Shows the local player's name, chips and level, and a hint that goes away by click or by
 * timeout. The constructor finds the fields, bindServer() starts following the player, and each
 * profile update then refills them. Every field is optional, and the player is looked up afresh at
 * each refresh.
 */
#include "lobby/UserArea.h"

#include "core/Game.h"
#include "core/Pelorax.h"
#include "core/events/ProfileEvent.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/ui/UIHelpers.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

UserArea::UserArea()
    : MovieClip("UserArea")
{
    stop();
    buyChipsBtn = getChildByName("buyChipsBtn");
    // Dimmed until the sale flag says billing can be used.
    if (buyChipsBtn)
        buyChipsBtn->setAlpha(0.75);
    m_hint = getChildByName("profileHint");
    m_nameText = getChildByName<platform::TextField>("nameText");
    m_chipsText = getChildByName<platform::TextField>("chipsText");
    m_levelText = getChildByName<platform::TextField>("levelText");
    auto* doc = Pelorax::getInstance();
    bool tapped = doc ? doc->getTapped() : false;
    // The hint shows just while the document's tapped flag is set; otherwise neither the listener
    // nor the timer is made.
    if (m_hint) {
        m_hint->setVisible(tapped);
        if (tapped) {
            m_subscriptions.push_back(m_hint->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { clearHint(); }));
            m_hintTimeout = platform::Loop::current().callLater(kHintMillis, [this] { clearHint(); });
        }
    }
}

UserArea::~UserArea() = default;

void UserArea::clearHint()
{
    // A click comes before the 30 seconds are up, so the waiting call is cancelled.
    m_hintTimeout.cancel();
    if (m_hint)
        m_hint->setVisible(false);
    // Clearing the flag keeps the hint hidden in a strip built later, unless the flag is set
    // again.
    if (auto* doc = Pelorax::getInstance())
        doc->setTapped(false);
}

namespace {
std::shared_ptr<PlayerObject> localPlayer()
{
    auto* game = Game::getInstance();
    return game ? game->getPlayerStore().getLocalPlayer() : nullptr;
}
}

void UserArea::bindServer()
{
    // Needs the local player to exist already; without one, nothing is bound and the call has to
    // be made again.
    auto player = localPlayer();
    if (!player)
        return;
    // One subscription is held, so binding again replaces it. The fields aren't filled here but at
    // the next PROFILE_UPDATED.
    m_profile = player->addEventListener(ProfileEvent::PROFILE_UPDATED, [this](platform::Event&) { onProfileUpdated(); });
}

void UserArea::onProfileUpdated()
{
    auto player = localPlayer();
    if (!player)
        return;
    // The avatar widget joins the strip with the player screens.
    if (m_nameText)
        UIHelpers::fitText(*m_nameText, player->getFirstName());
    if (m_levelText)
        m_levelText->setText(player->getStatusLevelStr());
    updateChipsValue();
}

void UserArea::updateChipsValue()
{
    // Can be called on its own, with no player or no field, and then does nothing.
    auto player = localPlayer();
    if (player && m_chipsText)
        UIHelpers::fitText(*m_chipsText, UIHelpers::numberToDollarString(player->getBigChips()));
}

}
