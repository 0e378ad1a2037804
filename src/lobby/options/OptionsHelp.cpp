/*
 * Wires the help page's two buttons: one opens a prepared support mail, the other puts a
 * HelpSupport form on the stage. The mail link is put together at each click from the player known
 * at that moment.
 */
#include "lobby/options/OptionsHelp.h"

#include "core/Constants.h"
#include "core/Game.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/ui/LinkOpener.h"
#include "lobby/options/HelpSupport.h"
#include "platform/device/UrlOpener.h"
#include "platform/display/MouseEvent.h"

namespace pelorax {

OptionsHelp::OptionsHelp()
    : MovieClip("OptionsHelp")
{
    stop();
    if (auto mail = getChildByName("peloraxEmail"))
        m_subscriptions.push_back(mail->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onEmail(); }));
    if (auto ticket = getChildByName("ticketBtn"))
        m_subscriptions.push_back(ticket->addEventListener(platform::MouseEvent::CLICK, [](platform::Event&) { HelpSupport::open(); }));
}

std::string OptionsHelp::supportMailLink(const std::string& playerId)
{
    // Each part is percent-encoded by the link builder, so an id can add no field.
    return platform::UrlOpener::mailtoLink(Constants::supportEmail(), "Pelorax Mobile Support - Player " + playerId + " ",
        "Dear Pelorax Poker, ");
}

void OptionsHelp::onEmail()
{
    auto* game = Game::getInstance();
    auto local = game ? game->getPlayerStore().getLocalPlayer() : nullptr;
    // Without a game or a local player the mail still opens, with no id in its subject.
    LinkOpener::open(supportMailLink(local ? local->getId() : std::string()));
}

}
