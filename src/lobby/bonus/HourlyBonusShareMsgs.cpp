/*
 * Connects OK and Share to server calls made once the pop-up is closed. Share hands a static
 * function to the Facebook post, so the claim needs no pop-up object when the answer arrives.
 * Without a Facebook wrapper, Share just closes and claims nothing.
 */
#include "lobby/bonus/HourlyBonusShareMsgs.h"

#include "core/Game.h"
#include "core/Scenes.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/server/FacebookUtils.h"
#include "core/server/Server.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

HourlyBonusShareMsgs::HourlyBonusShareMsgs()
    : MovieClip("HourlyBonusShareMsgs")
{
    stop();
    if (auto ok = getChildByName("okBtn"))
        m_subscriptions.push_back(ok->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onOK(); }));
    if (auto share = getChildByName("shareBtn"))
        m_subscriptions.push_back(
            share->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onShare(); }));
}

void HourlyBonusShareMsgs::close()
{
    // The button listeners go first, so a further click does nothing even if something still holds
    // the pop-up.
    m_subscriptions.clear();
    if (auto* p = parent())
        p->removeChild(this);
}

void HourlyBonusShareMsgs::onOK()
{
    // From here on only the Game singleton is used, since close may have released this pop-up.
    close();
    if (auto* game = Game::getInstance())
        game->getServer().updateLoyaltyTimer();
}

void HourlyBonusShareMsgs::onShare()
{
    auto* scenes = Scenes::current();
    if (auto* wrapper = scenes ? scenes->getFacebook() : nullptr)
        wrapper->postFeedFacebook("", "", "", &HourlyBonusShareMsgs::shareCallback);
    close();
}

void HourlyBonusShareMsgs::shareCallback(bool)
{
    if (auto* game = Game::getInstance())
        game->getServer().claimChips(game->getPlayerStore().getLocalPlayer()->getId());
}

}
