/*
 * Shows the local player's picture with a switch and a grid of characters, and turns taps on them
 * into image changes on the player object. Both the switch (through onPlayerOnOff) and the
 * character buttons end in setImage, which looks the player up afresh at each call. The
 * constructor wires the switch and the grid first and sets the starting state last, because that
 * state runs through the same callback.
 */
#include "lobby/options/OptionsAvatar.h"

#include "core/Game.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "core/ui/ButtonControl.h"
#include "core/ui/OnOff.h"
#include "core/ui/PlayerImages.h"
#include "platform/display/MouseEvent.h"

#include <string>

namespace pelorax {

namespace {
std::shared_ptr<PlayerObject> localPlayer()
{
    auto* game = Game::getInstance();
    return game ? game->getPlayerStore().getLocalPlayer() : nullptr;
}
}

OptionsAvatar::OptionsAvatar()
    : MovieClip("OptionsAvatar")
{
    stop();
    auto onOff = getChildByName<OnOff>("playerOnOff");
    // The switch's function comes first, so that the off state below is sent too.
    if (onOff)
        onOff->setCallback([this](bool on) { onPlayerOnOff(on); });
    auto local = localPlayer();
    if (auto img = getChildByName<PlayerImages>("playerImg"))
        img->setPlayer(local ? local->getId() : std::string());
    if (auto avatars = getChildByName<platform::DisplayObjectContainer>("avatars")) {
        for (auto name : kCharacters) {
            auto button = avatars->getChildByName<platform::DisplayObjectContainer>(name);
            if (!button)
                continue;
            if (auto character = button->getChildByName<platform::MovieClip>("character")) {
                character->gotoAndStop(std::string(name));
                // Round like the avatar widget that will show it.
                if (auto mask = button->getChildByName("characterMask"))
                    character->setMask(mask);
            }
            // A button missing from the layout was skipped above, so the list can hold fewer than
            // twelve subscriptions.
            m_subscriptions.push_back(button->addEventListener(platform::MouseEvent::CLICK,
                [name](platform::Event&) { setImage(name); }));
        }
        avatars->setAlpha(1);
        setTouchable(avatars.get(), true);
    }
    // Must stay after the grid setup: the callback dims the grid to 0.4 and blocks its input,
    // which the lines above would otherwise undo.
    if (onOff && (!local || local->getImage().empty()))
        onOff->changeState(false);
}

void OptionsAvatar::onPlayerOnOff(bool on)
{
    // Turning the switch on picks kDefaultCharacter, not the character chosen before it was turned
    // off.
    setImage(on ? kDefaultCharacter : "");
    if (auto avatars = getChildByName("avatars")) {
        avatars->setAlpha(on ? 1 : 0.4);
        setTouchable(avatars.get(), on);
    }
}

void OptionsAvatar::setImage(std::string_view name)
{
    if (auto local = localPlayer())
        local->setImage(std::string(name));
}

}
