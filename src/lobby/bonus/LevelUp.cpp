/*
 * Waits for the stage before reading the player's level, so the text gives the level at the first
 * showing and not at construction. Putting the pop-up back later leaves the text as it was.
 */
#include "lobby/bonus/LevelUp.h"

#include "core/Game.h"
#include "core/model/PlayerObject.h"
#include "core/model/PlayerStore.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace pelorax {

LevelUp::LevelUp()
    : MovieClip("LevelUp")
{
    stop();
    m_added = addEventListener(platform::Events::ADDED_TO_STAGE, [this](platform::Event& e) {
        // Only this clip's own event counts, not one that comes from a child.
        if (e.target() == this)
            onFirstAdded();
    });
    if (auto ok = getChildByName("okBtn"))
        m_ok = ok->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { dismiss(); });
}

void LevelUp::onFirstAdded()
{
    if (m_shown)
        return;
    m_shown = true;
    auto* game = Game::getInstance();
    auto text = getChildByName<platform::TextField>("newLevelTxt");
    if (game && text)
        text->setText("Level " + game->getPlayerStore().getLocalPlayer()->getStatusLevelStr());
}

void LevelUp::dismiss()
{
    if (auto* p = parent())
        p->removeChild(this);
}

}
